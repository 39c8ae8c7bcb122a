// The page's cells in the console's own form.
#include "wincon/console_cells.hpp"

#include <algorithm>
#include <vector>

#include "console/cp437.hpp"

namespace wincon {

namespace {

constexpr std::uint8_t kColourBits = 0x7F;  // foreground 0-3, background 4-6
constexpr WORD kLightGreyOnBlack = 0x07;

}  // namespace

WORD console_attribute(std::uint8_t attr) {
  // Windows reads bit 7 as BACKGROUND_INTENSITY, so leaving it in would brighten the background:
  // 0x9F becomes 0x1F.
  return static_cast<WORD>(attr & kColourBits);
}

CHAR_INFO char_info_of(const console::Cell& cell) {
  CHAR_INFO info{};
  // Every glyph of the code page lies in the 16-bit range.
  info.Char.UnicodeChar = static_cast<WCHAR>(console::cp437_to_unicode(cell.ch));
  info.Attributes = console_attribute(cell.attr);
  return info;
}

Row row_of(const console::Page& page, int row) {
  Row cells{};
  // The page counts columns from 1, the row's array from 0.
  for (int column = 1; column <= console::kColumns; ++column) {
    cells[column - 1] = char_info_of(page.at(row, column));
  }
  return cells;
}

std::vector<CHAR_INFO> notice_line(std::string_view text, int width) {
  CHAR_INFO blank{};
  blank.Char.UnicodeChar = L' ';
  blank.Attributes = kLightGreyOnBlack;
  // A negative width gives an empty line instead of wrapping to a huge size.
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(std::max(width, 0)), blank);
  // Centred: 20 characters in a width of 80 start at 30. Longer text starts at 0 and loses its
  // end.
  const int start = std::max((width - static_cast<int>(text.size())) / 2, 0);
  for (std::size_t i = 0; i < text.size() && start + static_cast<int>(i) < width; ++i) {
    // Through unsigned char, byte 0xE9 becomes U+00E9; a signed char would extend to U+FFE9.
    cells[start + i].Char.UnicodeChar = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
  }
  return cells;
}

}  // namespace wincon
