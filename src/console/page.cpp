// The text page's own operations: clearing, writing with wrap and scroll, ending lines.
#include "console/page.hpp"

#include <algorithm>

namespace console {

void Page::clear() {
  cells.fill(Cell{' ', attr});
  cursor_row = 1;
  cursor_column = 1;
}

void Page::put(std::uint8_t code) {
  at(cursor_row, cursor_column) = Cell{code, attr};
  if (++cursor_column > kColumns) end_line();
}

void Page::end_line() {
  cursor_column = 1;
  if (cursor_row == kRows) {
    scroll_up();
  } else {
    ++cursor_row;
  }
}

void Page::scroll_up() {
  std::copy(cells.begin() + kColumns, cells.end(), cells.begin());
  std::fill(cells.end() - kColumns, cells.end(), Cell{' ', attr});
}

}  // namespace console
