// Drawing the game screen once per game, and the colouring rule of a running total.
#include "game/board.hpp"

#include <array>

#include "console/colours.hpp"
#include "game/game_words.hpp"
#include "widgets/frame.hpp"
#include "widgets/message_bar.hpp"

namespace game {

namespace {

namespace colour = console::colour;

using widgets::draw_message_bar;
using widgets::repeated;
using widgets::write_at;

using console::Cursor;

constexpr int kCellInterior = 3;  // a cell is three columns wide inside the frame
constexpr int kLevelRow = 7;
constexpr int kLevelColumn = 68;
// Each level grows the square by one cell, up by one row and left by two columns, so that its
// middle stays at row 10, column 26.
constexpr int kGridTopAtLevel0 = 9;
// At level 3 the top left corner comes to row 9 - 3 = 6 and column 24 - 2 * 3 = 18.
constexpr int kGridLeftAtLevel0 = 24;
constexpr int kLeftShiftPerLevel = 2;

struct PanelLine {
  int row;
  const char* text;
};

// Rows 4, 9 and 14 have no entry: they are the gaps between the boxes, and draw_side_panel leaves
// them untouched.
constexpr std::array<PanelLine, 17> kSidePanel{{
    {1, "╔═══════════════════╗"},
    {2, "║   SOMMEN-RASTER   ║"},
    {3, "╚═══════════════════╝"},
    {5, "╔═══════════════════╗"},
    {6, "║      Niveau:      ║"},
    {7, "║                   ║"},
    {8, "╚═══════════════════╝"},
    {10, "╔═══════════════════╗"},
    {11, "║  Een rekenpuzzel  ║"},
    {12, "║ voor jong en oud. ║"},
    {13, "╚═══════════════════╝"},
    {15, "╔═══════════════════╗"},
    {16, "║                   ║"},
    {17, "║ [F1]  = Oplossing ║"},
    {18, "║                   ║"},
    {19, "║ [Esc] = Afbreken  ║"},
    {20, "║                   ║"},
}};
// Closes the key help box that opens at row 15; draw_side_panel writes it after its loop over
// kSidePanel.
constexpr PanelLine kKeyHelpBottom{21, "╚═══════════════════╝"};
constexpr int kLevelBoxBottom = 8;

constexpr const char* kTryMessage =
    "║  Probeer een mogelijke oplossing te vinden.........                       ║";

// One frame line: `left`, n groups of `fill` with `between` between neighbours, `right`.
std::string frame_line(int n, std::string_view left, std::string_view fill,
                       std::string_view between, std::string_view right) {
  // The box characters take several bytes each in UTF-8, so line.size() is not the width on
  // screen. That width is 1 + 4 * n columns: with n = 2, blanks and upright bars give "║   │   ║",
  // 9 columns.
  std::string line(left);
  for (int c = 1; c <= n; ++c) {
    line += repeated(fill, kCellInterior);
    line += c < n ? between : right;
  }
  return line;
}

void draw_side_panel(console::Console& console, const widgets::ColourRoles& roles, int level) {
  widgets::select_colour_role(console, roles, widgets::role::kBox);
  for (const PanelLine& line : kSidePanel) {
    write_at(console, line.row, kPanelColumn, line.text);
    // The level goes in only once its box is complete. Written any earlier than row 7's blank
    // line, the number would be wiped out by it.
    if (line.row == kLevelBoxBottom) {
      console.move_cursor(kLevelRow, kLevelColumn, Cursor::kHide);
      console.write_number(level, "#");
    }
  }
  write_at(console, kKeyHelpBottom.row, kPanelColumn, kKeyHelpBottom.text);
}

void draw_frame(console::Console& console, const BoardGeometry& g) {
  console.set_colour(colour::kLightGreen, colour::kBlack);
  write_at(console, g.grid_top, g.grid_left, frame_line(g.n, "╔", "═", "╤", "╗"));
  // Each cell row is followed by a divider row, except the last, whose place below is taken by the
  // bottom border. The cell rows are written with blank interiors, so any digits have to be drawn
  // after the frame.
  for (int r = 1; r <= g.n; ++r) {
    write_at(console, g.cell_screen_row(r), g.grid_left, frame_line(g.n, "║", " ", "│", "║"));
    if (r < g.n) {
      write_at(console, g.cell_screen_row(r) + 1, g.grid_left, frame_line(g.n, "╟", "─", "┼", "╢"));
    }
  }
  write_at(console, g.square_bottom(), g.grid_left, frame_line(g.n, "╚", "═", "╧", "╝"));
}

// Must run before draw_targets: its spaces would erase the numbers, and the black on light grey it
// leaves in force is the colour pair the targets are written in.
void draw_totals_strip(console::Console& console, const BoardGeometry& g) {
  console.set_colour(colour::kBlack, colour::kLightGrey);
  for (int row = g.grid_top; row <= g.square_bottom(); ++row) {
    write_at(console, row, g.target_column(), "  ");
  }
  // Under the square, from its left border up to and including the target column.
  write_at(console, g.target_row(), g.grid_left,
           std::string(g.target_column() - g.grid_left + 1, ' '));
}

// Sets no colour itself, so the number takes the pair in force, unlike draw_running_total, which
// picks its own.
void write_target(console::Console& console, int row, int column, int target) {
  console.move_cursor(row, column, Cursor::kHide);
  console.write_number(target, "##");
}

// In a Grid, index 0 holds the sums: [r][0] for row r, [0][c] for column c and [0][0] for the
// diagonal. The digits themselves start at [1][1].
void draw_targets(console::Console& console, const BoardGeometry& g, const Grid& solution) {
  for (int r = 1; r <= g.n; ++r) {
    write_target(console, g.cell_screen_row(r), g.target_column(), solution[r][0]);
  }
  for (int c = 1; c <= g.n; ++c) {
    write_target(console, g.target_row(), g.total_screen_column(c), solution[0][c]);
  }
  write_target(console, g.target_row(), g.target_column(), solution[0][0]);
}

// Each total in the entry grid is compared with the solution's number at the same indices, so both
// grids must keep their sums in row 0 and column 0. The totals are read as stored, not added up
// here, and must be up to date before the call.
void draw_running_totals(console::Console& console, const BoardGeometry& g, const GameState& game) {
  const Grid& entry = game.entry_grid;
  const Grid& solution = game.solution_grid;
  for (int r = 1; r <= g.n; ++r) {
    draw_running_total(console, g.cell_screen_row(r), g.running_column(), entry[r][0],
                       solution[r][0]);
  }
  for (int c = 1; c <= g.n; ++c) {
    draw_running_total(console, g.running_row(), g.total_screen_column(c), entry[0][c],
                       solution[0][c]);
  }
  draw_running_total(console, g.running_row(), g.running_column(), entry[0][0], solution[0][0]);
}

}  // namespace

// Clears only the one column where each cell's digit stands, so the frame stays intact. This
// changes the page and not the entry grid, and leaves bright white on black in force.
void blank_cells(console::Console& console, const BoardGeometry& g) {
  console.set_colour(colour::kBrightWhite, colour::kBlack);
  for (int r = 1; r <= g.n; ++r) {
    for (int c = 1; c <= g.n; ++c) {
      write_at(console, g.cell_screen_row(r), g.cell_screen_column(c), " ");
    }
  }
}

void draw_running_total(console::Console& console, int row, int column, int running_total,
                        int target) {
  // Only the sums are compared: with a target of 12, totals of 0 and 15 are both red, and 12 is
  // white whichever digits make it up. The chosen colour stays in force after the call.
  console.set_colour(running_total == target ? colour::kBrightWhite : colour::kRed, colour::kBlack);
  console.move_cursor(row, column, Cursor::kHide);
  console.write_number(running_total, "##");
}

void draw_board(console::Console& console, const widgets::ColourRoles& roles, GameState& game) {
  draw_message_bar(console, roles, kTryMessage);
  draw_side_panel(console, roles, game.level);
  // The corner is stored in the game before its geometry is taken, so that the drawing below and
  // square_of, which asks for the geometry again, work from the same place.
  game.grid_top = static_cast<std::int16_t>(kGridTopAtLevel0 - game.level);
  game.grid_left = static_cast<std::int16_t>(kGridLeftAtLevel0 - kLeftShiftPerLevel * game.level);
  const BoardGeometry g = game.geometry();
  draw_frame(console, g);
  draw_totals_strip(console, g);
  draw_targets(console, g, game.solution_grid);
  draw_running_totals(console, g, game);
  // The digits of entry_grid are not drawn on the page by this function, but they are passed on
  // here, with 0, 0 for no chosen cell.
  console.show_square(square_of(game, game.entry_grid, 0, 0));
  console.say(playing_words(game, console::Speech::Kind::kText));
}

// The digits and running totals come from `shown`, the targets from the game's solution grid
// whatever is shown. Passing the solution grid as `shown` therefore makes each total equal its
// target.
console::Square square_of(const GameState& game, const Grid& shown, int cursor_row,
                          int cursor_column) {
  const BoardGeometry g = game.geometry();
  console::Square square;
  square.n = g.n;
  square.top = g.grid_top;
  square.left = g.grid_left;
  square.bottom = g.running_row();
  // The running totals are two columns wide, so the square's right edge lies one column past the
  // one they start in.
  square.right = g.running_column() + 1;
  for (int k = 1; k <= g.n; ++k) {
    square.cell_rows.push_back(g.cell_screen_row(k));
    square.cell_columns.push_back(g.cell_screen_column(k));
    square.row_targets.push_back(game.solution_grid[k][0]);
    square.column_targets.push_back(game.solution_grid[0][k]);
    square.row_totals.push_back(shown[k][0]);
    square.column_totals.push_back(shown[0][k]);
    // Appending row by row gives the order Square::digit counts on: with n = 4, row 2, column 3 is
    // at index (2 - 1) * 4 + 3 - 1 = 6.
    for (int c = 1; c <= g.n; ++c) square.digits.push_back(shown[k][c]);
  }
  square.diagonal_target = game.solution_grid[0][0];
  square.diagonal_total = shown[0][0];
  square.cursor_row = cursor_row;
  square.cursor_column = cursor_column;
  return square;
}

console::Speech playing_words(const GameState& game, console::Speech::Kind kind) {
  console::Speech words = board_words(game, kTryMessage);
  // Replaces the kind board_words gave, so that one text serves both a freshly drawn board (kText)
  // and the return from the abort question (kRevised).
  words.kind = kind;
  return words;
}

// Passes the same message bar text as playing_words, with the question added as a line of its own
// in the question role.
console::Speech asking_words(const GameState& game, std::string_view question) {
  return revised_board_words(game, kTryMessage, {std::string(question)},
                             console::Speech::Role::kQuestion);
}

}  // namespace game
