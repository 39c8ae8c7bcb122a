// Where every cell and every total of the square stands on the screen, for one board.
#pragma once

namespace game {

// Derived from the square's top border row, its left border column and its cells per side;
// nothing else is stored, so the positions cannot disagree with each other.
struct BoardGeometry {
  int grid_top;
  int grid_left;
  int n;

  // The line of row r: its cells, its target and its running total.
  int cell_screen_row(int r) const { return grid_top + 2 * r - 1; }
  // The digit of every cell of column c: the middle one of the cell's three interior columns.
  int cell_screen_column(int c) const { return grid_left + 4 * c - 2; }
  // The first of the two columns of column c's target and running total.
  int total_screen_column(int c) const { return grid_left + 4 * c - 3; }
  // The first of the two columns of the row targets and the diagonal target.
  int target_column() const { return grid_left + 4 * n + 2; }
  // The first of the two columns of the running row totals and the running diagonal total.
  int running_column() const { return grid_left + 4 * n + 5; }
  // The bottom border of the square.
  int square_bottom() const { return grid_top + 2 * n; }
  // The line of the column targets and the diagonal target.
  int target_row() const { return grid_top + 2 * n + 1; }
  // The line of the running column totals and the running diagonal total.
  int running_row() const { return grid_top + 2 * n + 2; }
};

}  // namespace game
