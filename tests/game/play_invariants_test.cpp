// A long random key stream through whole games: the invariants of play hold after every key.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "game/game_support.hpp"
#include "game/play_loop.hpp"

namespace {

using testing_support::row_colours;
using testing_support::row_text;

// The in-memory front end, with a check run every time the program looks for a key.
class CheckingFrontEnd : public console::MemoryFrontEnd {
 public:
  // May be empty: the wait below tests it before calling, so the front end also works before a
  // check is set.
  std::function<void()> check;
  // The check runs ahead of the base class's wait, so it sees the game as the previous keys left
  // it, before the next ones are handed over.
  bool wait_for_input(console::KeyQueue& keys, std::optional<console::Nanos> deadline) override {
    // Looking for a key, not sleeping in the middle of one.
    if (check && (!deadline || *deadline <= clock)) check();
    return MemoryFrontEnd::wait_for_input(keys, deadline);
  }
};

// Repeats in the pool act as weights. Arrows and their Alt equivalents fill 32 of 80 places and
// digits 30. Esc has two, and n or N three against one for j, so many questions are answered with
// no and games last long enough to fill cells.
std::vector<console::Key> key_pool() {
  std::vector<console::Key> pool;
  for (int scan : {72, 80, 75, 77, 104, 107, 109, 112}) {  // arrows, and Alt+F1/F4/F6/F9
    for (int k = 0; k < 4; ++k) pool.push_back(console::extended_key(scan));
  }
  for (char d = '0'; d <= '9'; ++d) {
    for (int k = 0; k < 3; ++k) pool.push_back(std::string(1, d));
  }
  pool.insert(pool.end(),
              {" ", " ", "\x1b", "\x1b", "n", "N", "n", "j", "a", "\r", "\b", "\t",
               console::extended_key(59), console::extended_key(60), console::extended_key(73),
               console::extended_key(81), console::extended_key(83), console::extended_key(133)});
  return pool;
}

TEST(PlayInvariants, HoldUnderALongRandomKeyStream) {
  CheckingFrontEnd front_end;
  console::Console console(front_end);
  const auto roles = widgets::colour_roles_for(false);
  game::GameState game;
  std::vector<int> faults;
  // Collects fault numbers while the run goes on, so the end of the test can report how many there
  // were and which came first.
  console.install_fault_handler([&](int number, int) { faults.push_back(number); });
  int checks = 0, visible_checks = 0;

  // A failing ASSERT in this lambda leaves just the current call, not the test, and the key stream
  // goes on. The totals and the frame are checked on each call, the cells only when the cursor
  // shows.
  front_end.check = [&] {
    ++checks;
    const int n = game.n();
    const game::Grid& e = game.entry_grid;
    int diagonal = 0;
    for (int k = 1; k <= n; ++k) {
      int row = 0, column = 0;
      for (int j = 1; j <= n; ++j) {
        ASSERT_GE(e[k][j], 0);
        ASSERT_LE(e[k][j], 9);
        row += e[k][j];
        column += e[j][k];
      }
      // Cells are numbered from 1. Index 0 holds the totals: [k][0] for row k, [0][k] for column k
      // and [0][0] for the diagonal. Play updates them by differences, so adding the cells up
      // again would reveal any drift.
      ASSERT_EQ(e[k][0], row) << "row " << k;
      ASSERT_EQ(e[0][k], column) << "column " << k;
      diagonal += e[k][k];
    }
    ASSERT_EQ(e[0][0], diagonal);
    const console::Page& page = console.page();
    // Nothing scrolled the page or reached past the message bar.
    ASSERT_EQ(row_text(page, 1, 58, 58), "╔");
    ASSERT_EQ(row_text(page, 25, 2, 2), "╚");
    for (int row : {24, 25}) {
      ASSERT_EQ(row_text(page, row, 80, 80), " ");
      ASSERT_EQ(row_colours(page, row, 80, 80), "f0");
    }
    if (!page.cursor_visible) return;  // a dialog or a sequence: not in the play loop's wait
    ++visible_checks;
    const game::BoardGeometry g = game.geometry();
    bool on_a_cell = false;
    for (int r = 1; r <= n; ++r) {
      for (int c = 1; c <= n; ++c) {
        on_a_cell = on_a_cell || (page.cursor_row == g.cell_screen_row(r) &&
                                  page.cursor_column == g.cell_screen_column(c));
        const std::string shown = e[r][c] == 0 ? " " : std::to_string(e[r][c]);
        ASSERT_EQ(
            row_text(page, g.cell_screen_row(r), g.cell_screen_column(c), g.cell_screen_column(c)),
            shown);
      }
      const int target = game.solution_grid[r][0];
      ASSERT_EQ(row_text(page, g.cell_screen_row(r), g.running_column(), g.running_column() + 1),
                game_support::two_columns(e[r][0]));
      // The digits are foreground, then background: f0 is white on black for a total that equals
      // its target, 40 is red on black for any other, whether below or above.
      ASSERT_EQ(row_colours(page, g.cell_screen_row(r), g.running_column(), g.running_column()),
                e[r][0] == target ? "f0" : "40");
    }
    ASSERT_TRUE(on_a_cell) << page.cursor_row << "," << page.cursor_column;
  };

  // A fixed seed gives the same keys on each run with the same standard library, so a failure can
  // be repeated.
  std::mt19937 random(20261220);
  const std::vector<console::Key> pool = key_pool();
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::uniform_int_distribution<int> batch_size(1, 3);
  // Counts keys, not batches. The last batch may overshoot by up to two keys. Batches of several
  // keys also test typing ahead.
  for (int typed = 0; typed < 30000;) {
    std::vector<console::Key> batch;
    for (int k = batch_size(random); k > 0; --k, ++typed) batch.push_back(pool[pick(random)]);
    front_end.type(batch);
  }
  int games = 0;
  std::uniform_int_distribution<int> level(1, 8);
  // The inner loop has no exit of its own: the run ends when the queued keys are used up, which is
  // the true result expected here. One GameState serves all games, so leftovers of a larger board
  // are still in the grids when a smaller one follows.
  EXPECT_TRUE(testing_support::run_until_idle([&] {
    for (;;) {
      game.level = static_cast<std::int16_t>(level(random));
      ++games;
      game::run_game(console, roles, game);
    }
  }));
  // The message is evaluated only on failure, so front() is not called on an empty vector.
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first " << faults.front();
  // These counts guard against a run that passes because it checked little, for instance by
  // staying stuck in one dialog.
  EXPECT_GT(games, 10);
  EXPECT_GT(visible_checks, 10000);
  EXPECT_GT(checks, visible_checks);
  EXPECT_FALSE(::testing::Test::HasFatalFailure());
}

}  // namespace
