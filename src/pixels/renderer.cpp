// Drawing cells into the pixel buffer: the glyph, the ninth column, blink and the cursor.
#include "pixels/renderer.hpp"

#include <algorithm>

namespace pixels {

namespace {

// Reduces each cell to a Look, compares it with the Look last painted there, and paints only where
// the two differ. The constructor sets up the colour table and the buffer; render() then walks the
// page row by row, look_of() settles blink and cursor, and draw_cell() turns the result into
// pixels. drawn_ describes what pixels_ holds, so a cell's entry and its pixels must change
// together. parts_ lasts only until the next render().
constexpr std::uint8_t kForegroundMask = 0x0F;
constexpr std::uint8_t kBackgroundMask = 0x07;
constexpr int kBackgroundShift = 4;
constexpr std::uint8_t kBlinkBit = 0x80;

int foreground(std::uint8_t attr) {
  return attr & kForegroundMask;
}
// The mask drops the blink bit, which the shift moves down to bit 3: 0x9F gives background 1, not
// 9.
int background(std::uint8_t attr) {
  return (attr >> kBackgroundShift) & kBackgroundMask;
}

bool has_ink(std::uint8_t code) {
  const GlyphBitmap& glyph = kFont[code];
  return std::any_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row != 0; });
}

}  // namespace

bool page_blinks(const console::Page& page) {
  if (page.cursor_visible) return true;
  return std::any_of(page.cells.begin(), page.cells.end(), [](const console::Cell& cell) {
    // Text in its own background colour, or a glyph without ink, looks the same in both phases and
    // so needs no redraw.
    return (cell.attr & kBlinkBit) != 0 && foreground(cell.attr) != background(cell.attr) &&
           has_ink(cell.ch);
  });
}

Renderer::Renderer(PixelFormat format) : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {
  for (std::size_t c = 0; c < colours_.size(); ++c) colours_[c] = pack(kPalette[c], format);
}

Renderer::Look Renderer::look_of(const console::Page& page, int index, BlinkPhases phases) {
  const console::Cell& cell = page.cells[static_cast<std::size_t>(index)];
  Look look;
  look.ch = cell.ch;
  look.paper = static_cast<std::uint8_t>(background(cell.attr));
  const bool blinked_off = (cell.attr & kBlinkBit) != 0 && !phases.text_on;
  look.ink = blinked_off ? look.paper : static_cast<std::uint8_t>(foreground(cell.attr));
  // The page counts cursor rows and columns from 1, cells from 0: row 2, column 3 is cell 80 + 2 =
  // 82.
  const int cursor_index = (page.cursor_row - 1) * console::kColumns + (page.cursor_column - 1);
  const bool cursor_here = page.cursor_visible && phases.cursor_on && index == cursor_index;
  // Taken from the attribute, not from look.ink, so the cursor keeps its colour while the text
  // under it is blinked off.
  look.cursor = cursor_here ? static_cast<std::uint8_t>(foreground(cell.attr)) : kNoCursor;
  return look;
}

void Renderer::draw_cell(int index, const Look& look) {
  const int left = (index % console::kColumns) * kCellWidth;
  const int top = (index / console::kColumns) * kCellHeight;
  const GlyphBitmap& glyph = kFont[look.ch];
  for (int y = 0; y < kCellHeight; ++y) {
    std::uint32_t* row = &pixels_[static_cast<std::size_t>(top + y) * kWidth + left];
    const bool cursor_line =
        look.cursor != kNoCursor && y >= kCursorFirstLine && y <= kCursorLastLine;
    for (int x = 0; x < kCellWidth; ++x) {
      if (cursor_line) {
        row[x] = colours_[look.cursor];
      } else {
        row[x] = colours_[ink(glyph, look.ch, x, y) ? look.ink : look.paper];
      }
    }
  }
}

Rect Renderer::render(const console::Page& page, BlinkPhases phases) {
  int first_row = console::kRows, last_row = -1;
  int first_column = console::kColumns, last_column = -1;
  parts_.clear();
  for (int row = 0; row < console::kRows; ++row) {
    int row_first = console::kColumns, row_last = -1;
    for (int column = 0; column < console::kColumns; ++column) {
      const int index = row * console::kColumns + column;
      const Look look = look_of(page, index, phases);
      // Until a first render has finished, drawn_ holds default Looks that were never painted, so
      // no cell may be skipped.
      if (drawn_valid_ && drawn_[static_cast<std::size_t>(index)] == look) continue;
      drawn_[static_cast<std::size_t>(index)] = look;
      draw_cell(index, look);
      row_first = std::min(row_first, column);
      row_last = column;
    }
    if (row_last < 0) continue;
    // Unchanged cells in between are included: changes in columns 3 and 7 give x 27 and width 45.
    parts_.push_back({row_first * kCellWidth, row * kCellHeight,
                      (row_last - row_first + 1) * kCellWidth, kCellHeight});
    first_row = std::min(first_row, row);
    last_row = row;
    first_column = std::min(first_column, row_first);
    last_column = std::max(last_column, row_last);
  }
  drawn_valid_ = true;
  if (last_row < 0) return {};
  return {first_column * kCellWidth, first_row * kCellHeight,
          (last_column - first_column + 1) * kCellWidth, (last_row - first_row + 1) * kCellHeight};
}

}  // namespace pixels
