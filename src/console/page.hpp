// The 80 x 25 text page: code page 437 characters with attribute bytes, a cursor and a colour pair.
#pragma once

#include <array>
#include <cstdint>

namespace console {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kCells = kRows * kColumns;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
constexpr std::uint8_t make_attribute(int foreground, int background) {
  return static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15) |
                                   (foreground >= 16 ? 0x80 : 0));
}

// Plain data plus the page's own operations. Rows and columns are 1-based, as on screen.
// No range checks here: the console checks arguments before it touches the page.
class Page {
 public:
  std::array<Cell, kCells> cells{};
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;
  std::uint8_t attr = 0x07;

  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }

  // All cells to blanks in the current colour pair, cursor home.
  void clear();
  // Writes one character at the cursor and advances it: past column 80 to the next row,
  // past row 25 by scrolling the page up one row.
  void put(std::uint8_t code);
  // Cursor to column 1 of the next row, scrolling at the bottom.
  void end_line();
  // Rows 2-25 move up one row; row 25 becomes blanks in the current colour pair.
  void scroll_up();
};

}  // namespace console
