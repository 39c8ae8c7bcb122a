// The game screen as draw_board leaves it: geometry of every level, whole rows and colours.
#include "game/board.hpp"

#include <gtest/gtest.h>

#include <map>

#include "game/game_support.hpp"

namespace {

using game_support::Board;
using game_support::ExpectedRow;
using game_support::two_columns;
using testing_support::row_colours;
using testing_support::row_text;

// Colour numbers of the sixteen-colour text palette, where 10 is bright green and 15 bright white.
// They go to put and colours as foreground first, background second.
constexpr int kGreen = 10, kBlack = 0, kGrey = 7, kRed = 4, kWhite = 15;

// The worked positions of every level.
struct Worked {
  // Screen positions are 1-based. cell_rows and digit_columns hold level + 1 entries each, one for
  // every row or column of cells.
  int level, grid_top, grid_left, square_bottom, square_right;
  std::vector<int> cell_rows, digit_columns;
  int row_target, running_row_total, target_row, running_row;
};

// The numbers are written out rather than computed, so a mistake in the geometry formulas can't
// repeat itself here. Each level moves the top-left corner up 1 and left 2, and the bottom-right
// corner down 1 and right 2. With N = level + 1 the square is 2N rows by 4N columns from corner to
// corner: level 1 runs from row 8 to 12 and from column 22 to 30. The row targets start 2 columns
// right of the square and the running totals 5.
const Worked kWorked[] = {
    {1, 8, 22, 12, 30, {9, 11}, {24, 28}, 32, 35, 13, 14},
    {2, 7, 20, 13, 32, {8, 10, 12}, {22, 26, 30}, 34, 37, 14, 15},
    {3, 6, 18, 14, 34, {7, 9, 11, 13}, {20, 24, 28, 32}, 36, 39, 15, 16},
    {4, 5, 16, 15, 36, {6, 8, 10, 12, 14}, {18, 22, 26, 30, 34}, 38, 41, 16, 17},
    {5, 4, 14, 16, 38, {5, 7, 9, 11, 13, 15}, {16, 20, 24, 28, 32, 36}, 40, 43, 17, 18},
    {6, 3, 12, 17, 40, {4, 6, 8, 10, 12, 14, 16}, {14, 18, 22, 26, 30, 34, 38}, 42, 45, 18, 19},
    {7,
     2,
     10,
     18,
     42,
     {3, 5, 7, 9, 11, 13, 15, 17},
     {12, 16, 20, 24, 28, 32, 36, 40},
     44,
     47,
     19,
     20},
    {8,
     1,
     8,
     19,
     44,
     {2, 4, 6, 8, 10, 12, 14, 16, 18},
     {10, 14, 18, 22, 26, 30, 34, 38, 42},
     46,
     49,
     20,
     21},
};

// With 9 in each cell, all rows, all columns and the diagonal have the same target, 9n. That is 18
// at level 1 and 81 at level 8, so the targets fill both columns of their field.
game_support::Digits all_nines(int n) {
  return game_support::Digits(n, std::vector<int>(n, 9));
}

TEST(DrawBoard, GeometryOfEveryLevelMatchesTheWorkedPositions) {
  for (const Worked& w : kWorked) {
    const int n = w.level + 1;
    Board b(all_nines(n));
    // The level is derived from the number of digit rows. If it were wrong, the positions below
    // would all differ as well, so the test stops here.
    ASSERT_EQ(b.game.level, w.level);
    EXPECT_EQ(b.game.grid_top, w.grid_top) << "level " << w.level;
    EXPECT_EQ(b.game.grid_left, w.grid_left) << "level " << w.level;
    const game::BoardGeometry g = b.game.geometry();
    // Cells count from 1, as in the grids, while the vectors of worked positions count from 0.
    for (int k = 1; k <= n; ++k) {
      EXPECT_EQ(g.cell_screen_row(k), w.cell_rows[k - 1]) << "level " << w.level;
      EXPECT_EQ(g.cell_screen_column(k), w.digit_columns[k - 1]) << "level " << w.level;
      // A total is two characters wide and starts one column left of the digit, which puts its
      // units straight below the digits of its column.
      EXPECT_EQ(g.total_screen_column(k), w.digit_columns[k - 1] - 1) << "level " << w.level;
    }
    EXPECT_EQ(g.target_column(), w.row_target);
    EXPECT_EQ(g.running_column(), w.running_row_total);
    EXPECT_EQ(g.target_row(), w.target_row);
    EXPECT_EQ(g.running_row(), w.running_row);
    // The square's corners on screen.
    const auto& page = b.page();
    EXPECT_EQ(row_text(page, w.grid_top, w.grid_left, w.grid_left), "╔");
    EXPECT_EQ(row_text(page, w.grid_top, w.square_right, w.square_right), "╗");
    EXPECT_EQ(row_text(page, w.square_bottom, w.grid_left, w.grid_left), "╚");
    EXPECT_EQ(row_text(page, w.square_bottom, w.square_right, w.square_right), "╝");
    // Every target and running total at its place: all 9s, so a row's target is 9N.
    const std::string target = two_columns(9 * n);
    // Nothing has been entered yet, so the running totals are 0, padded to two columns.
    for (int row : w.cell_rows) {
      EXPECT_EQ(row_text(page, row, w.row_target, w.row_target + 1), target);
      EXPECT_EQ(row_text(page, row, w.running_row_total, w.running_row_total + 1), " 0");
    }
    for (int column : w.digit_columns) {
      EXPECT_EQ(row_text(page, w.target_row, column - 1, column), target);
      EXPECT_EQ(row_text(page, w.running_row, column - 1, column), " 0");
    }
    EXPECT_FALSE(page.cursor_visible);
  }
}

// The side panel, rows 1 to 22, at level `level`, in role 1 (`box_fg` on `box_bg`).
std::map<int, std::string> side_panel(int level) {
  // Rows 4, 9, 14 and 22 are absent because they are blank, and rows 11 and 12 because their text
  // is tested by its form. The level must be a single digit, or row 7 would grow wider than the 21
  // columns of the panel.
  return {{1, "╔═══════════════════╗"},  {2, "║   SOMMEN-RASTER   ║"},
          {3, "╚═══════════════════╝"},  {5, "╔═══════════════════╗"},
          {6, "║      Niveau:      ║"},  {7, "║         " + std::to_string(level) + "         ║"},
          {8, "╚═══════════════════╝"},  {10, "╔═══════════════════╗"},
          {13, "╚═══════════════════╝"}, {15, "╔═══════════════════╗"},
          {16, "║                   ║"}, {17, "║ [F1]  = Oplossing ║"},
          {18, "║                   ║"}, {19, "║ [Esc] = Afbreken  ║"},
          {20, "║                   ║"}, {21, "╚═══════════════════╝"}};
}

void put_side_panel(std::map<int, ExpectedRow>& rows, int level, int box_fg, int box_bg) {
  // rows[row] creates a blank row on first use. Later calls to put add to it, so the panel and the
  // board can share a row in either order as long as their columns don't overlap.
  for (const auto& [row, text] : side_panel(level)) rows[row].put(58, text, box_fg, box_bg);
}

void put_message_bar(std::map<int, ExpectedRow>& rows, int fg, int bg) {
  // 75 bars and two corners make 77 columns, from 2 to 78.
  rows[23].put(2, "╔" + testing_support::repeat("═", 75) + "╗", fg, bg);
  rows[24].put(2, "║  Probeer een mogelijke oplossing te vinden.........                       ║",
               fg, bg);
  rows[25].put(2, "╚" + testing_support::repeat("═", 75) + "╝", fg, bg);
}

// The map is not const because rows[row] adds a blank row where the test placed nothing. This way
// stray output on a row that should be empty is found too.
void expect_rows(const console::Page& page, std::map<int, ExpectedRow>& rows) {
  for (int row = 1; row <= 25; ++row) {
    if (row == 11 || row == 12) {  // the credit rows: checked by their form below
      // Only the text left of the panel, which starts at column 58, is compared on these two rows.
      EXPECT_EQ(row_text(page, row, 1, 57), rows[row].text(1, 57)) << "row " << row;
      continue;
    }
    EXPECT_EQ(row_text(page, row), rows[row].text()) << "row " << row;
    EXPECT_EQ(row_colours(page, row), rows[row].colours()) << "row " << row;
  }
}

TEST(DrawBoard, LevelOneWholeScreen) {
  for (bool monochrome : {false, true}) {
    // Row targets 3 and 7, column targets 4 and 6, diagonal 1 + 4 = 5.
    Board b({{1, 2}, {3, 4}}, monochrome);
    std::map<int, ExpectedRow> rows;
    // Monochrome turns the panel and the message bar into black on grey. The board's own colours
    // below are expected to be the same in both modes.
    const int box_fg = monochrome ? 0 : 15, box_bg = monochrome ? 7 : 1;
    const int bar_fg = monochrome ? 0 : 15, bar_bg = monochrome ? 7 : 4;
    put_side_panel(rows, 1, box_fg, box_bg);
    put_message_bar(rows, bar_fg, bar_bg);
    // The grey target strip in columns 32 and 33 runs the full height of the square, so border
    // rows carry two grey blanks.
    rows[8].put(22, "╔═══╤═══╗", kGreen, kBlack).put(32, "  ", kBlack, kGrey);
    rows[9]
        .put(22, "║   │   ║", kGreen, kBlack)
        .put(32, " 3", kBlack, kGrey)
        .put(35, " 0", kRed, kBlack);
    rows[10].put(22, "╟───┼───╢", kGreen, kBlack).put(32, "  ", kBlack, kGrey);
    rows[11]
        .put(22, "║   │   ║", kGreen, kBlack)
        .put(32, " 7", kBlack, kGrey)
        .put(35, " 0", kRed, kBlack);
    rows[12].put(22, "╚═══╧═══╝", kGreen, kBlack).put(32, "  ", kBlack, kGrey);
    // One grey strip from column 22 to 33: the 4 lands in column 24 and the 6 in column 28, under
    // their digits, and the diagonal's 5 in column 33, under the units of the row targets.
    rows[13].put(22, "  4   6    5", kBlack, kGrey);
    // The last of these three is the diagonal's running total, in the same column as those of the
    // rows.
    rows[14].put(23, " 0", kRed, kBlack).put(27, " 0", kRed, kBlack).put(35, " 0", kRed, kBlack);
    expect_rows(b.page(), rows);
  }
}

TEST(DrawBoard, LevelEightFrameStripAndTotals) {
  game_support::Digits digits(9, std::vector<int>(9));
  for (int r = 0; r < 9; ++r) {
    // r * 9 drops out modulo 9, so each row reads 1 5 9 4 8 3 7 2 6 and sums to 45, while the
    // columns get different sums.
    for (int c = 0; c < 9; ++c) digits[r][c] = (r * 9 + c * 4) % 9 + 1;
  }
  digits[0] = {9, 9, 9, 9, 9, 9, 9, 9, 9};  // a target of 81
  Board b(digits);
  std::map<int, ExpectedRow> rows;
  put_side_panel(rows, 8, 15, 1);
  put_message_bar(rows, 15, 4);
  const std::string groups = testing_support::repeat("═══╤", 8) + "═══";
  rows[1].put(8, "╔" + groups + "╗", kGreen, kBlack);
  rows[19].put(8, "╚" + testing_support::repeat("═══╧", 8) + "═══╝", kGreen, kBlack);
  // Cell row r is on screen row 2r and the line below it on 2r + 1. After the ninth row that line
  // is the bottom border, already placed on row 19.
  for (int r = 1; r <= 9; ++r) {
    int sum = 0;
    for (int d : digits[r - 1]) sum += d;
    rows[2 * r]
        .put(8, "║" + testing_support::repeat("   │", 8) + "   ║", kGreen, kBlack)
        .put(46, two_columns(sum), kBlack, kGrey)
        .put(49, " 0", kRed, kBlack);
    if (r < 9) {
      rows[2 * r + 1].put(8, "╟" + testing_support::repeat("───┼", 8) + "───╢", kGreen, kBlack);
    }
  }
  for (int row = 1; row <= 19; ++row) {
    if (row % 2 == 1) rows[row].put(46, "  ", kBlack, kGrey);
  }
  // The grey strip has to be placed before the totals, since a later put overwrites the glyphs and
  // colours of an earlier one.
  rows[20].put(8, std::string(40, ' '), kBlack, kGrey);
  int diagonal = 0;
  for (int c = 1; c <= 9; ++c) {
    int sum = 0;
    for (int r = 1; r <= 9; ++r) sum += digits[r - 1][c - 1];
    diagonal += digits[c - 1][c - 1];
    // The field starts at 4c + 5: column 9 for c = 1, with its units in column 10 under the digit,
    // and column 41 for c = 9.
    rows[20].put(4 * c + 5, two_columns(sum), kBlack, kGrey);
    rows[21].put(4 * c + 5, " 0", kRed, kBlack);
  }
  rows[20].put(46, two_columns(diagonal), kBlack, kGrey);
  rows[21].put(49, " 0", kRed, kBlack);
  expect_rows(b.page(), rows);
  // A literal check of the largest possible total, independent of the sums computed above.
  EXPECT_EQ(row_text(b.page(), 2, 46, 47), "81");
}

TEST(DrawBoard, CreditRowsAreFramedNineteenCharactersOfCentredText) {
  Board b({{1, 2}, {3, 4}});
  for (int row : {11, 12}) {
    const std::string text = row_text(b.page(), row, 59, 77);
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // On a blank row both searches give npos and the margins below would be meaningless.
    ASSERT_NE(first, std::string::npos) << "row " << row;
    const std::size_t left = first, right = text.size() - 1 - last;
    // An odd number of spare columns can't be split evenly: 8 characters in 19 columns leave 5 and
    // 6. The smaller margin is taken from the larger because the type is unsigned. size() counts
    // bytes, which equal columns only for ASCII text.
    EXPECT_LE(left > right ? left - right : right - left, 1u) << "row " << row << ": " << text;
    EXPECT_EQ(row_text(b.page(), row, 58, 58), "║");
    EXPECT_EQ(row_text(b.page(), row, 78, 78), "║");
    EXPECT_EQ(row_colours(b.page(), row, 58, 78), testing_support::colours(15, 1, 21));
  }
}

TEST(DrawRunningTotal, WhiteWhenEqualToTheTargetRedOtherwise) {
  struct Case {
    int total, target;
    const char* text;
    int foreground;
  };
  // Only an exact match is white: 5 of 5 is, while 0 and 6 of 5 are both red. Totals below 10 are
  // padded on the left.
  const Case cases[] = {{0, 5, " 0", kRed},     {5, 5, " 5", kWhite}, {6, 5, " 6", kRed},
                        {81, 81, "81", kWhite}, {12, 81, "12", kRed}, {9, 10, " 9", kRed}};
  for (const Case& c : cases) {
    // A fresh console for each case, so no colour or digit of the previous one can make a check
    // pass.
    testing_support::TestConsole t;
    game::draw_running_total(t.console, 14, 35, c.total, c.target);
    EXPECT_EQ(row_text(t.console.page(), 14, 35, 36), c.text);
    EXPECT_EQ(row_colours(t.console.page(), 14, 35, 36),
              testing_support::colours(c.foreground, 0, 2));
    EXPECT_FALSE(t.console.page().cursor_visible);
  }
}

}  // namespace
