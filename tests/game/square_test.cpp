// The square as numbers and places, for the front ends that show it in a form of their own: it
// must say what the screen shows, where the screen shows it, after every key.
#include <gtest/gtest.h>

#include <optional>

#include "game/game_support.hpp"
#include "game/play_loop.hpp"

namespace {

using game_support::Board;
using game_support::Digits;
using game_support::glyph_at;
using game_support::kDown;
using game_support::kF1;
using game_support::kLeft;
using game_support::kRight;
using game_support::kUp;

// Rows 11 14 14, columns 11 14 14, diagonal 11.
const Digits kThreeByThree = {{1, 5, 5}, {5, 5, 4}, {5, 4, 5}};

// Runs the play loop on the board with the given keys and returns what the front end was told, in
// order. The last element is therefore the state after the last key. An empty batches list still
// gives a result, because the loop reports the square before any key is pressed.
std::vector<std::optional<console::Square>> play(
    Board& b, const std::vector<std::vector<console::Key>>& batches) {
  // Each batch is its own type call, so keys in one batch arrive together, while separate batches
  // each wait until the loop asks for a key again.
  for (const auto& batch : batches) b.t.front_end.type(batch);
  testing_support::run_until_idle([&] { game::play_loop(b.t.console, b.roles, b.game); });
  return b.t.front_end.squares;
}

// The digit a square holds at every cell, and each total, are those the page shows at the
// square's own places for them.
void expect_square_matches_page(const console::Square& q, const console::Page& page) {
  // Cells are numbered from 1, as digit() expects, but the vectors of places and totals start at
  // 0, hence the r - 1 and c - 1.
  for (int r = 1; r <= q.n; ++r) {
    for (int c = 1; c <= q.n; ++c) {
      const int d = q.digit(r, c);
      EXPECT_EQ(glyph_at(page, q.cell_rows[r - 1], q.cell_columns[c - 1]),
                d == 0 ? " " : std::to_string(d))
          << "cell " << r << ", " << c;
    }
    // A running row total fills the last two columns of the square, ending at q.right.
    EXPECT_EQ(testing_support::row_text(page, q.cell_rows[r - 1], q.right - 1, q.right),
              game_support::two_columns(q.row_totals[r - 1]))
        << "row total " << r;
  }
  // The diagonal's running total shares those two columns, but on the bottom line.
  EXPECT_EQ(testing_support::row_text(page, q.bottom, q.right - 1, q.right),
            game_support::two_columns(q.diagonal_total));
}

TEST(Square, ItsPlacesAreTheBoardsOnTheScreen) {
  for (const Digits& digits : {Digits{{1, 2}, {3, 4}}, kThreeByThree,
                               Digits(9, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})}) {
    // The board sizes are 2, 3 and 9, so the places are checked for the smallest and the largest
    // square as well as one between.
    Board b(digits);
    // One digit makes the comparison more than blanks and zeros: the 7 goes into cell 1, 1 and so
    // shows in the first row total and the diagonal total.
    const auto squares = play(b, {{"7"}});
    ASSERT_FALSE(squares.empty());
    ASSERT_TRUE(squares.back().has_value());
    const console::Square& q = *squares.back();
    const int n = static_cast<int>(digits.size());
    EXPECT_EQ(q.n, n);
    // The frame's corners, the targets' line and the running totals' line bound it.
    EXPECT_EQ(glyph_at(b.page(), q.top, q.left), "╔") << n;
    // Each cell takes two screen rows including its rule. For n = 3 the lower corner is at top +
    // 6, the targets at top + 7 and the running totals at top + 8.
    EXPECT_EQ(glyph_at(b.page(), q.top + 2 * n, q.left), "╚") << n;
    EXPECT_EQ(q.bottom, q.top + 2 * n + 2) << n;
    // The diagonal's target is the last on the targets' line.
    std::string targets = testing_support::row_text(b.page(), q.bottom - 1, q.left, q.right);
    // Trailing blanks go first, so that the last two characters left are those of the diagonal's
    // target.
    targets.erase(targets.find_last_not_of(' ') + 1);
    EXPECT_EQ(targets.substr(targets.size() - 2), game_support::two_columns(q.diagonal_target))
        << n;
    expect_square_matches_page(q, b.page());
  }
}

TEST(Square, FollowsEveryKeyAndLeavesWithTheGame) {
  // The state expected once all batches are handled. A cursor of 0, 0 means that no cell is
  // chosen.
  struct Case {
    const char* name;
    std::vector<std::vector<console::Key>> batches;
    Digits digits;
    int cursor_row, cursor_column;
    std::vector<int> row_totals, column_totals;
    int diagonal_total;
  };
  const Digits none = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  // In the typed-ahead case the 2 goes into cell 1, 1, Down leads to 2, 1 for the 3, and Left
  // wraps to column 3. The cursor ends at 2, 3, column 1 totals 5 and the diagonal holds only the
  // 2.
  const Case cases[] = {
      {"at the start", {}, none, 1, 1, {0, 0, 0}, {0, 0, 0}, 0},
      {"a digit", {{"7"}}, {{7, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1, 1, {7, 0, 0}, {7, 0, 0}, 7},
      {"keys typed ahead: only the last state",
       {{"2", kDown, "3", kLeft}},
       {{2, 0, 0}, {3, 0, 0}, {0, 0, 0}},
       2,
       3,
       {2, 3, 0},
       {5, 0, 0},
       2},
      {"moves round the edges", {{kUp}, {kLeft}}, none, 3, 3, {0, 0, 0}, {0, 0, 0}, 0},
      {"a digit cleared by a space", {{"4"}, {" "}}, none, 1, 1, {0, 0, 0}, {0, 0, 0}, 0},
      {"while the abort question is asked, no cell is chosen",
       {{kRight, "9"}, {console::kEsc}},
       {{0, 9, 0}, {0, 0, 0}, {0, 0, 0}},
       0,
       0,
       {9, 0, 0},
       {0, 9, 0},
       0},
      {"and after N, the cell again",
       {{kRight, "9"}, {console::kEsc}, {"n"}},
       {{0, 9, 0}, {0, 0, 0}, {0, 0, 0}},
       1,
       2,
       {9, 0, 0},
       {0, 9, 0},
       0},
      {"F1: the solution, no cell chosen",
       {{kF1}},
       kThreeByThree,
       0,
       0,
       {11, 14, 14},
       {11, 14, 14},
       11},
  };
  for (const Case& c : cases) {
    Board b(kThreeByThree);
    const auto squares = play(b, c.batches);
    ASSERT_FALSE(squares.empty()) << c.name;
    ASSERT_TRUE(squares.back().has_value()) << c.name;
    const console::Square& q = *squares.back();
    Digits digits(3, std::vector<int>(3));
    for (int r = 1; r <= 3; ++r) {
      for (int col = 1; col <= 3; ++col) digits[r - 1][col - 1] = q.digit(r, col);
    }
    EXPECT_EQ(digits, c.digits) << c.name;
    EXPECT_EQ(q.cursor_row, c.cursor_row) << c.name;
    EXPECT_EQ(q.cursor_column, c.cursor_column) << c.name;
    EXPECT_EQ(q.row_totals, c.row_totals) << c.name;
    EXPECT_EQ(q.column_totals, c.column_totals) << c.name;
    EXPECT_EQ(q.diagonal_total, c.diagonal_total) << c.name;
    EXPECT_EQ(q.row_targets, (std::vector{11, 14, 14})) << c.name;
    EXPECT_EQ(q.column_targets, (std::vector{11, 14, 14})) << c.name;
    EXPECT_EQ(q.diagonal_target, 11) << c.name;
    // Told only when it changed.
    for (std::size_t k = 1; k < squares.size(); ++k) {
      // Neighbours are compared, so the same state may come back later, but not twice in a row.
      EXPECT_NE(squares[k], squares[k - 1]) << c.name << ", told twice at " << k;
    }
  }
}

// Both ways out are tried: F1 shows the solution and Esc then leaves it, or Esc asks the abort
// question and j confirms.
TEST(Square, IsGoneOnceTheGameIsOver) {
  for (const std::vector<console::Key>& keys : {std::vector<console::Key>{kF1, console::kEsc},
                                                std::vector<console::Key>{console::kEsc, "j"}}) {
    testing_support::TestConsole t(false);
    const widgets::ColourRoles roles = widgets::colour_roles_for(false);
    game::GameState game;
    for (const auto& key : keys) t.front_end.type({key});
    t.front_end.type({kRight});  // after the game: for no one
    // The next screen's wait tells the front end.
    testing_support::run_until_idle([&] {
      game::run_game(t.console, roles, game);
      t.console.read_key();
    });
    // With a single entry, front and back would be the same element and the next two checks could
    // not both hold.
    ASSERT_GE(t.front_end.squares.size(), 2U) << keys[0];
    EXPECT_TRUE(t.front_end.squares.front().has_value()) << keys[0];
    EXPECT_EQ(t.front_end.squares.back(), std::nullopt) << keys[0];
  }
}

}  // namespace
