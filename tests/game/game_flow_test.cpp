// Whole games from the main menu through the main loop, on the in-memory console.
#include <gtest/gtest.h>

#include "app/main_loop.hpp"
#include "game/game_support.hpp"
#include "game/puzzle.hpp"

namespace {

using game_support::type_one_by_one;
using testing_support::row_text;
using testing_support::TestConsole;

// The puzzle run_game makes when it starts before the virtual clock has moved: the seed is
// the time of day at the front end's start.
game::GameState predicted_puzzle(int level) {
  console::MemoryFrontEnd front_end;
  console::Console console(front_end);
  game::GameState game;
  game.level = static_cast<std::int16_t>(level);
  console.reseed(console.time_of_day());
  game::generate_puzzle(console, game);
  return game;
}

bool at_main_menu(const console::Page& page) {
  return row_text(page, 20, 30, 50) == "Kies een mogelijkheid" &&
         row_text(page, 15, 29, 51) == "1. Sommen-raster spelen";
}

bool run_main_loop(TestConsole& t) {
  return testing_support::run_until_idle([&] { app::main_loop(t.console); });
}

TEST(GameFlow, ASolvedGameCongratulatesAndEscReturnsToTheMainMenu) {
  TestConsole t;
  const game::GameState puzzle = predicted_puzzle(1);
  type_one_by_one(t.front_end, {"1", "1"});
  auto keys = game_support::keys_to_fill(game_support::solution_digits(puzzle));
  keys.resize(keys.size() - 2);  // solved at the last digit: no moves after it
  type_one_by_one(t.front_end, keys);
  t.front_end.type({console::kEsc});
  EXPECT_TRUE(run_main_loop(t));
  EXPECT_TRUE(at_main_menu(t.console.page()));
  int tune = 0;
  for (const auto& tone : t.front_end.tones) tune += tone.ticks == 3.0 ? 1 : 0;
  EXPECT_EQ(tune, 10);
  EXPECT_EQ(testing_support::clicks(t.front_end), 0);
}

TEST(GameFlow, EscOnTheLevelMenuPlaysNoGame) {
  TestConsole t;
  type_one_by_one(t.front_end, {"1", "\x1b"});
  EXPECT_TRUE(run_main_loop(t));
  EXPECT_TRUE(at_main_menu(t.console.page()));
  EXPECT_TRUE(t.front_end.tones.empty());
}

TEST(GameFlow, AbandonedGameReturnsToTheMainMenu) {
  TestConsole t;
  type_one_by_one(t.front_end, {"1", "3", "5", "\x1b", "J"});
  EXPECT_TRUE(run_main_loop(t));
  EXPECT_TRUE(at_main_menu(t.console.page()));
}

TEST(GameFlow, F1AtLevelEightRevealsAndWaitsForEsc) {
  TestConsole t;
  type_one_by_one(t.front_end, {"1", "8", game_support::kF1});
  EXPECT_TRUE(run_main_loop(t));  // waiting at the Esc prompt
  EXPECT_EQ(row_text(t.console.page(), 19, 58, 78), "║      ESCAPE       ║");
  EXPECT_GE(t.front_end.clock, std::chrono::seconds(16));
  const game::GameState puzzle = predicted_puzzle(8);
  for (int r = 1; r <= 9; ++r) {
    for (int c = 1; c <= 9; ++c) {
      EXPECT_EQ(row_text(t.console.page(), 2 * r, 4 * c + 6, 4 * c + 6),
                std::to_string(puzzle.solution_grid[r][c]));
    }
  }
}

}  // namespace
