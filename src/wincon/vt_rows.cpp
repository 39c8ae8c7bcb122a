// VT rows in 24-bit colour, from the same code page 437 table and the same palette as the window.
#include "wincon/vt_rows.hpp"

#include "console/cp437.hpp"
#include "pixels/palette.hpp"

namespace wincon {

namespace {

// Builds one page row as a single string to write out: vt_row() walks the cells from left to right
// and asks vt_colours() for a new sequence only where the colour pair changes.
constexpr std::uint8_t kForegroundBits = 0x0F;
constexpr std::uint8_t kBackgroundBits = 0x07;
constexpr int kBackgroundShift = 4;
constexpr std::uint8_t kColourBits = 0x7F;  // without the blink bit
constexpr const char* kReset = "\x1b[0m";

std::string rgb(pixels::Rgb colour) {
  return std::to_string(colour.r) + ';' + std::to_string(colour.g) + ';' + std::to_string(colour.b);
}

}  // namespace

std::string vt_colours(std::uint8_t attr) {
  const pixels::Rgb foreground = pixels::kPalette[attr & kForegroundBits];
  // 0x9E gives foreground 14 and background 1: the shift leaves 9, and the mask drops the blink
  // bit.
  const pixels::Rgb background = pixels::kPalette[(attr >> kBackgroundShift) & kBackgroundBits];
  return "\x1b[38;2;" + rgb(foreground) + ";48;2;" + rgb(background) + 'm';
}

std::string vt_row(const console::Page& page, int row, int y, int x) {
  std::string out = "\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
  // No masked attribute equals -1, so the first cell always writes its colours.
  int colours = -1;
  for (int column = 1; column <= console::kColumns; ++column) {
    const console::Cell& cell = page.at(row, column);
    const int wanted = cell.attr & kColourBits;
    if (wanted != colours) {
      out += vt_colours(cell.attr);
      colours = wanted;
    }
    out += console::utf8_of(console::cp437_to_unicode(cell.ch));
  }
  return out + kReset;
}

}  // namespace wincon
