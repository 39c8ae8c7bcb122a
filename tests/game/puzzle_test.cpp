// The puzzle generator: digits, targets, the random values it consumes, the cleared entries.
#include "game/puzzle.hpp"

#include <gtest/gtest.h>

#include "console/random.hpp"
#include "support/screen.hpp"

namespace {

using testing_support::TestConsole;

game::GameState generated(int level, double seed) {
  TestConsole t;
  game::GameState game;
  game.level = static_cast<std::int16_t>(level);
  t.console.reseed(seed);
  game::generate_puzzle(t.console, game);
  return game;
}

TEST(GeneratePuzzle, DigitsAreOneToNineAndTargetsAreTheirSums) {
  for (int level = 1; level <= 8; ++level) {
    for (double seed : {0.0, 1234.5, 43210.0}) {
      const game::GameState game = generated(level, seed);
      const int n = level + 1;
      const game::Grid& s = game.solution_grid;
      int diagonal = 0;
      for (int r = 1; r <= n; ++r) {
        int row = 0;
        int column = 0;
        for (int c = 1; c <= n; ++c) {
          EXPECT_GE(s[r][c], 1);
          EXPECT_LE(s[r][c], 9);
          row += s[r][c];
          column += s[c][r];
        }
        EXPECT_EQ(s[r][0], row) << "level " << level << " row " << r;
        EXPECT_EQ(s[0][r], column) << "level " << level << " column " << r;
        EXPECT_GE(s[r][0], n);
        EXPECT_LE(s[r][0], 9 * n);
        diagonal += s[r][r];
      }
      EXPECT_EQ(s[0][0], diagonal) << "level " << level;
    }
  }
}

TEST(GeneratePuzzle, EveryDigitOccursAndNoneOutsideTheRange) {
  // 81 cells times a few seeds: every digit 1 to 9 turns up, so floor(9u + 1) is not biased
  // away from either end.
  int seen[11] = {};
  for (double seed : {1.0, 2.0, 3.0, 4.0}) {
    const game::GameState game = generated(8, seed);
    for (int r = 1; r <= 9; ++r) {
      for (int c = 1; c <= 9; ++c) ++seen[game.solution_grid[r][c]];
    }
  }
  EXPECT_EQ(seen[0], 0);
  EXPECT_EQ(seen[10], 0);
  for (int d = 1; d <= 9; ++d) EXPECT_GT(seen[d], 0) << d;
}

TEST(GeneratePuzzle, ConsumesExactlyNTimesNRandomValuesInRowOrder) {
  for (int level : {1, 4, 8}) {
    const int n = level + 1;
    TestConsole t;
    game::GameState game;
    game.level = static_cast<std::int16_t>(level);
    t.console.reseed(777.0);
    game::generate_puzzle(t.console, game);
    console::Random reference(777.0);
    for (int r = 1; r <= n; ++r) {
      for (int c = 1; c <= n; ++c) {
        EXPECT_EQ(game.solution_grid[r][c], static_cast<int>(9 * reference.next() + 1));
      }
    }
    // The next value the console gives is the one after the last cell's.
    EXPECT_EQ(t.console.random(), reference.next()) << "level " << level;
  }
}

TEST(GeneratePuzzle, TheSameSeedGivesTheSamePuzzle) {
  const game::GameState a = generated(5, 4567.25);
  const game::GameState b = generated(5, 4567.25);
  const game::GameState c = generated(5, 4567.5);
  EXPECT_EQ(a.solution_grid, b.solution_grid);
  EXPECT_NE(a.solution_grid, c.solution_grid);
}

TEST(GeneratePuzzle, ASmallGameAfterALargeOneStartsWithTheWholeEntryGridZero) {
  TestConsole t;
  game::GameState game;
  game.level = 8;
  game::generate_puzzle(t.console, game);
  for (auto& row : game.entry_grid) row.fill(9);  // a played-out 9 x 9 game
  const game::Grid large = game.solution_grid;
  game.level = 1;
  game::generate_puzzle(t.console, game);
  for (const auto& row : game.entry_grid) {
    for (std::int16_t v : row) EXPECT_EQ(v, 0);
  }
  // Only rows and columns 0 to 2 are new; the rest is the larger game's and is never read.
  EXPECT_EQ(game.solution_grid[5][5], large[5][5]);
  EXPECT_EQ(game.solution_grid[0][0], game.solution_grid[1][1] + game.solution_grid[2][2]);
  EXPECT_EQ(game.solution_grid[1][0], game.solution_grid[1][1] + game.solution_grid[1][2]);
}

}  // namespace
