// Prints the renderer's own picture of every code (as drawn, ninth column included) and its
// palette, for the window's end-to-end tests to read screenshots back into cells with.
#include <cstdio>

#include "console/cp437.hpp"
#include "pixels/renderer.hpp"

namespace {

constexpr std::uint8_t kWhiteOnBlack = 0x0F;
constexpr int kInk = 15;

}  // namespace

int main() {
  console::Page page;
  for (int code = 0; code < pixels::kCodes; ++code) {
    page.cells[code] = {static_cast<std::uint8_t>(code), kWhiteOnBlack};
  }
  pixels::Renderer renderer(pixels::PixelFormat::kXrgb);
  renderer.render(page, {});
  const std::uint32_t ink = pixels::pack(pixels::kPalette[kInk], pixels::PixelFormat::kXrgb);

  std::printf("{\"width\": %d, \"height\": %d, \"cell_width\": %d, \"cell_height\": %d,\n",
              pixels::kWidth, pixels::kHeight, pixels::kCellWidth, pixels::kCellHeight);
  std::printf(" \"cursor_lines\": [%d, %d],\n \"palette\": [", pixels::kCursorFirstLine,
              pixels::kCursorLastLine);
  for (std::size_t c = 0; c < pixels::kPalette.size(); ++c) {
    const pixels::Rgb rgb = pixels::kPalette[c];
    std::printf("%s[%d, %d, %d]", c == 0 ? "" : ", ", rgb.r, rgb.g, rgb.b);
  }
  std::printf("],\n \"glyphs\": [\n");
  for (int code = 0; code < pixels::kCodes; ++code) {
    const int left = (code % console::kColumns) * pixels::kCellWidth;
    const int top = (code / console::kColumns) * pixels::kCellHeight;
    // Each row as a string of 9 "#" and ".", left to right.
    std::printf("  {\"code\": %d, \"unicode\": %u, \"rows\": [", code,
                static_cast<unsigned>(console::cp437_to_unicode(static_cast<std::uint8_t>(code))));
    for (int y = 0; y < pixels::kCellHeight; ++y) {
      std::printf("%s\"", y == 0 ? "" : ", ");
      for (int x = 0; x < pixels::kCellWidth; ++x) {
        const std::uint32_t pixel =
            renderer.pixels()[static_cast<std::size_t>(top + y) * pixels::kWidth + left + x];
        std::putchar(pixel == ink ? '#' : '.');
      }
      std::putchar('"');
    }
    std::printf("]}%s\n", code + 1 < pixels::kCodes ? "," : "");
  }
  std::printf(" ]}\n");
  return 0;
}
