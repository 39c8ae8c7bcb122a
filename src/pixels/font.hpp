// The 8 x 16 code page 437 font the page is drawn in, and the PC's 9 x 16 text cell around it.
#pragma once

#include <array>
#include <cstdint>

namespace pixels {

constexpr int kCodes = 256;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
// The PC's text mode gave every glyph a ninth column.
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
// The line-drawing codes whose eighth column runs on into the ninth, so that lines join.
constexpr int kFirstLineDrawingCode = 0xC0;
constexpr int kLastLineDrawingCode = 0xDF;

// One row a byte, top row first; bit 7 is the leftmost pixel.
using GlyphBitmap = std::array<std::uint8_t, kGlyphHeight>;

// Indexed by code page 437 code; made at build time from the system's console font.
extern const std::array<GlyphBitmap, kCodes> kFont;

// Whether pixel `x` (0 to 8) of row `y` (0 to 15) of the cell showing `code` is ink.
constexpr bool ink(const GlyphBitmap& glyph, int code, int x, int y) {
  if (x == kGlyphWidth) {
    if (code < kFirstLineDrawingCode || code > kLastLineDrawingCode) return false;
    x = kGlyphWidth - 1;
  }
  return ((glyph[y] >> (kGlyphWidth - 1 - x)) & 1) != 0;
}

}  // namespace pixels
