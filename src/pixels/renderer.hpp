// The text page as pixels: 80 x 25 cells of 9 x 16, the PC's 720 x 400 text mode, drawn into a
// buffer of 32-bit pixels, redrawing only the cells whose look changed since the last frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/page.hpp"
#include "pixels/blink.hpp"
#include "pixels/font.hpp"
#include "pixels/palette.hpp"

namespace pixels {

constexpr int kWidth = console::kColumns * kCellWidth;  // 720
constexpr int kHeight = console::kRows * kCellHeight;   // 400
// The PC's underline cursor: the cell's two bottom scan lines.
constexpr int kCursorFirstLine = 14;
constexpr int kCursorLastLine = 15;

// A rectangle of pixels; empty when nothing changed.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width == 0 || height == 0; }
  bool operator==(const Rect&) const = default;
};

// Whether the page shows anything that blinks: a visible cursor, or blinking text with ink.
// Where it does not, a frame once drawn stays right until the page changes.
bool page_blinks(const console::Page& page);

class Renderer {
 public:
  explicit Renderer(PixelFormat format);

  // Brings the buffer up to `page` in the given blink phases; returns the rectangle that
  // covers every pixel that changed (all of it on the first call).
  Rect render(const console::Page& page, BlinkPhases phases);
  // The same change in parts, one for every row of cells that changed (its first to its last
  // changed cell), so that a digit and the totals it moves cost their cells only.
  const std::vector<Rect>& changed_parts() const { return parts_; }
  // kWidth x kHeight pixels, row by row, kWidth to a row.
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

 private:
  // What one cell shows: all that decides its pixels.
  struct Look {
    std::uint8_t ch = 0;
    std::uint8_t ink = 0;     // colour of the glyph's pixels (the background's while blinked off)
    std::uint8_t paper = 0;   // background colour
    std::uint8_t cursor = 0;  // colour of the underline cursor, or kNoCursor
    bool operator==(const Look&) const = default;
  };
  static constexpr std::uint8_t kNoCursor = 0xFF;

  static Look look_of(const console::Page& page, int index, BlinkPhases phases);
  void draw_cell(int index, const Look& look);

  std::array<std::uint32_t, 16> colours_{};
  std::vector<std::uint32_t> pixels_;
  std::array<Look, console::kCells> drawn_{};
  bool drawn_valid_ = false;
  std::vector<Rect> parts_;
};

}  // namespace pixels
