// The square of a game being played, as numbers and places: for a front end that offers it in a
// form of its own besides the screen (a screen reader's grid of cells, a phone's view magnified
// to the square).
#pragma once

#include <cstddef>
#include <vector>

namespace console {

struct Square {
  int n = 0;  // cells per side
  // The screen cells that the square, its frame, its targets and its running totals cover,
  // inclusive, 1-based.
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  // The screen row of each of the square's rows, and the screen column of the digit of each of
  // its columns (n of each): where a click chooses that cell.
  std::vector<int> cell_rows;
  std::vector<int> cell_columns;
  // Row by row, n × n; 0 for an empty cell.
  std::vector<int> digits;
  // Each row's and each column's target and running total (n of each), and the diagonal's.
  std::vector<int> row_targets;
  std::vector<int> column_targets;
  std::vector<int> row_totals;
  std::vector<int> column_totals;
  int diagonal_target = 0;
  int diagonal_total = 0;
  // The cell under the cursor, 1-based; 0 and 0 while no cell is chosen (the solution shown, a
  // question asked, the game over).
  int cursor_row = 0;
  int cursor_column = 0;

  int digit(int r, int c) const { return digits[static_cast<std::size_t>((r - 1) * n + c - 1)]; }
  bool operator==(const Square&) const = default;
};

}  // namespace console
