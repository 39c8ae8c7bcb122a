// The play loop: cursor moves, entries and running totals, the completion test, refused keys.
#include "game/play_loop.hpp"

#include <gtest/gtest.h>

#include "game/game_support.hpp"
#include "game/puzzle.hpp"

namespace {

using console::extended_key;
using console::ToneEvent;
using game_support::Board;
using game_support::Digits;
using game_support::kDown;
using game_support::kLeft;
using game_support::kRight;
using game_support::kUp;
using game_support::type_one_by_one;
using testing_support::clicks;
using testing_support::colours;
using testing_support::row_colours;
using testing_support::row_text;

// Colour numbers as the console takes them. A total in play is white on black when it equals its
// target and red on black when it does not.
constexpr int kWhite = 15, kRed = 4, kBlack = 0;

const Digits kThreeByThree = {{1, 5, 5}, {5, 5, 4}, {5, 4, 5}};  // rows 11 14 14, diagonal 11

// Runs the play loop until it waits for a key nobody types; false if it returned instead.
bool play_until_idle(Board& b, const std::vector<console::Key>& keys) {
  type_one_by_one(b.t.front_end, keys);
  return testing_support::run_until_idle([&] { game::play_loop(b.t.console, b.roles, b.game); });
}

// Reads the message bar on screen, so it holds once the congratulation is displayed, even if the
// loop is still waiting for Esc.
bool congratulated(const Board& b) {
  return row_text(b.page(), 24, 2, 78).find("GEFELICITEERD!") != std::string::npos;
}

TEST(PlayLoop, StartsWithBlankCellsAndTheVisibleCursorOnTheTopLeftCell) {
  Board b(kThreeByThree);
  b.t.console.set_colour(4, 7);  // cells must come out white on black whatever was in force
  // Fills each cell with an x and hides the cursor, so the blanks and the visible cursor checked
  // below must come from the play loop itself. On this board cell row r is at screen row 6 + 2r
  // and cell column c at screen column 18 + 4c.
  for (int row : {8, 10, 12}) {
    for (int column : {22, 26, 30}) {
      b.t.console.move_cursor(row, column, console::Cursor::kHide);
      b.t.console.write("x");
    }
  }
  EXPECT_TRUE(play_until_idle(b, {}));
  for (int row : {8, 10, 12}) {
    EXPECT_EQ(row_text(b.page(), row, 20, 32), "║   │   │   ║");
    for (int column : {22, 26, 30}) {
      EXPECT_EQ(row_colours(b.page(), row, column, column), colours(kWhite, kBlack, 1));
    }
  }
  EXPECT_TRUE(b.page().cursor_visible);
  EXPECT_EQ(b.page().cursor_row, 8);
  EXPECT_EQ(b.page().cursor_column, 22);
  EXPECT_TRUE(b.t.front_end.tones.empty());
}

TEST(PlayLoop, CursorMovesWrapRoundWithinTheirRowOrColumn) {
  struct Case {
    const char* name;
    std::vector<console::Key> keys;
    int screen_row, screen_column;
  };
  const console::Key alt_f1 = extended_key(104), alt_f4 = extended_key(107),
                     alt_f6 = extended_key(109), alt_f9 = extended_key(112);
  // Expected places are screen positions: rows 8, 10, 12 and columns 22, 26, 30. In "right keeps
  // the row" the cursor goes down to row 10, then through columns 26, 30, 22 and 26, so one wrap
  // leaves the row unchanged.
  const Case cases[] = {
      {"up from row 1", {kUp}, 12, 22},
      {"down from row N", {kUp, kDown}, 8, 22},
      {"left from column 1", {kLeft}, 8, 30},
      {"right from column N", {kLeft, kRight}, 8, 22},
      {"down and right", {kDown, kRight}, 10, 26},
      {"three downs come back", {kDown, kDown, kDown}, 8, 22},
      {"right keeps the row", {kDown, kRight, kRight, kRight, kRight}, 10, 26},
      {"Alt+F1 is up", {alt_f1}, 12, 22},
      {"Alt+F9 is down", {alt_f9}, 10, 22},
      {"Alt+F4 is left", {alt_f4}, 8, 30},
      {"Alt+F6 is right", {alt_f6}, 8, 26},
  };
  for (const Case& c : cases) {
    Board b(kThreeByThree);
    EXPECT_TRUE(play_until_idle(b, c.keys)) << c.name;
    EXPECT_EQ(b.page().cursor_row, c.screen_row) << c.name;
    EXPECT_EQ(b.page().cursor_column, c.screen_column) << c.name;
    EXPECT_TRUE(b.page().cursor_visible) << c.name;
    // One tone per move, also for a move that wraps. The exact count makes sure that the loop
    // below checks a tone for each key.
    ASSERT_EQ(b.t.front_end.tones.size(), c.keys.size()) << c.name;
    for (const ToneEvent& tone : b.t.front_end.tones) {
      EXPECT_EQ(tone.hz, 700) << c.name;
      // 3/32 has an exact binary form, so comparing doubles for equality is sound here.
      EXPECT_EQ(tone.ticks, 3.0 / 32) << c.name;  // 0.1 tick kept to 1/32 tick
    }
  }
}

// The running totals of the 3 x 3 board: row totals at column 37, column totals on row 15.
struct Totals {
  std::string rows, columns, diagonal;
};
// Reads the totals as text, two characters wide, with a bar after each row and column total: a 5
// becomes " 5|". A column total starts one column left of its cell, so its units digit stands
// right under the cell.
Totals shown_totals(const Board& b) {
  Totals t;
  for (int row : {8, 10, 12}) t.rows += row_text(b.page(), row, 37, 38) + "|";
  for (int column : {21, 25, 29}) t.columns += row_text(b.page(), 15, column, column + 1) + "|";
  // The diagonal's total shares the columns of the row totals and the row of the column totals.
  t.diagonal = row_text(b.page(), 15, 37, 38);
  return t;
}

TEST(PlayLoop, EntriesMoveTheRunningTotalsByTheDifference) {
  struct Case {
    const char* name;
    std::vector<console::Key> keys;
    const char* cell;  // the glyph in cell (1, 1)
    Totals totals;
  };
  // In "after moving away and back" the entries are 4 in (1, 1), 9 in (1, 2), then 2 over the 4.
  // Row 1 goes 4, 13, 11, since the last entry adds 2 - 4. Column 1 and the diagonal end at 2, and
  // column 2 keeps its 9.
  const Case cases[] = {
      {"3 in the diagonal cell", {"3"}, "3", {" 3| 0| 0|", " 3| 0| 0|", " 3"}},
      {"5 over 3", {"3", "5"}, "5", {" 5| 0| 0|", " 5| 0| 0|", " 5"}},
      {"0 empties", {"3", "0"}, " ", {" 0| 0| 0|", " 0| 0| 0|", " 0"}},
      {"space empties", {"7", " "}, " ", {" 0| 0| 0|", " 0| 0| 0|", " 0"}},
      {"0 on an empty cell", {"0"}, " ", {" 0| 0| 0|", " 0| 0| 0|", " 0"}},
      {"after moving away and back",
       {"4", kRight, "9", kLeft, "2"},
       "2",
       {"11| 0| 0|", " 2| 9| 0|", " 2"}},
      {"off the diagonal", {kRight, "6"}, " ", {" 6| 0| 0|", " 0| 6| 0|", " 0"}},
      {"the same digit again", {"1", "1"}, "1", {" 1| 0| 0|", " 1| 0| 0|", " 1"}},
  };
  for (const Case& c : cases) {
    Board b(kThreeByThree);
    EXPECT_TRUE(play_until_idle(b, c.keys)) << c.name;
    const Totals t = shown_totals(b);
    EXPECT_EQ(t.rows, c.totals.rows) << c.name;
    EXPECT_EQ(t.columns, c.totals.columns) << c.name;
    EXPECT_EQ(t.diagonal, c.totals.diagonal) << c.name;
    EXPECT_EQ(row_text(b.page(), 8, 22, 22), c.cell) << c.name;
    EXPECT_EQ(row_colours(b.page(), 8, 22, 22), colours(kWhite, kBlack, 1)) << c.name;
    // Every entry key sounds its two tones, each half a tick; moves their one.
    int entries = 0;
    // Digits and the space are keys of one byte, the arrows are longer, so the length tells an
    // entry from a move.
    for (const auto& key : c.keys) entries += key.size() == 1 ? 1 : 0;
    int low = 0, high = 0;
    for (const ToneEvent& tone : b.t.front_end.tones) {
      low += tone.hz == 500 && tone.ticks == 0.5;
      high += tone.hz == 800 && tone.ticks == 0.5;
    }
    EXPECT_EQ(low, entries) << c.name;
    EXPECT_EQ(high, entries) << c.name;
    // Each key gives one tone and an entry one more. The case with three digits and two arrows
    // must have 5 + 3 = 8, which leaves no room for an extra click.
    EXPECT_EQ(b.t.front_end.tones.size(), c.keys.size() + entries) << c.name;
    EXPECT_TRUE(b.page().cursor_visible);
  }
}

TEST(PlayLoop, ATotalTurnsWhiteExactlyWhenItEqualsItsTarget) {
  Board b(kThreeByThree);  // row 1 target 11, column 1 target 11, diagonal 11
  // Row 1 becomes 6 + 5 = 11 and meets its target, while both columns stay short of theirs. The
  // three totals are therefore coloured independently.
  EXPECT_TRUE(play_until_idle(b, {"6", kRight, "5"}));
  EXPECT_EQ(row_text(b.page(), 8, 37, 38), "11");
  EXPECT_EQ(row_colours(b.page(), 8, 37, 38), colours(kWhite, kBlack, 2));
  EXPECT_EQ(row_colours(b.page(), 15, 21, 22), colours(kRed, kBlack, 2));  // column 1: 6 of 11
  EXPECT_EQ(row_colours(b.page(), 15, 25, 26), colours(kRed, kBlack, 2));  // column 2: 5 of 14
  Board c(kThreeByThree);
  // The 4 replaces the 5 in the same cell, so row 1 drops from 11 to 10.
  EXPECT_TRUE(play_until_idle(c, {"6", kRight, "5", "4"}));  // and red again when it differs
  EXPECT_EQ(row_text(c.page(), 8, 37, 38), "10");
  EXPECT_EQ(row_colours(c.page(), 8, 37, 38), colours(kRed, kBlack, 2));
}

TEST(PlayLoop, AnyFillingWhoseTotalsMatchIsSolved) {
  const Digits generated = kThreeByThree;
  // The same totals with other digits: add a pattern whose rows, columns and diagonal sum to 0.
  const Digits other = {{2, 4, 5}, {4, 5, 5}, {5, 5, 4}};
  // An empty cell counts as 0 and does not prevent a solution: the rows are 0+6+5 = 11, 6+5+3 = 14
  // and 5+3+6 = 14, and the diagonal is 0+5+6 = 11.
  const Digits with_an_empty_cell = {{0, 6, 5}, {6, 5, 3}, {5, 3, 6}};
  for (const Digits& filling : {generated, other, with_an_empty_cell}) {
    Board b(kThreeByThree);
    type_one_by_one(b.t.front_end, game_support::keys_to_fill(filling));
    // After the congratulation the loop waits for Esc. Without this key the run would end idle and
    // return true instead of false.
    b.t.front_end.type({console::kEsc});
    EXPECT_FALSE(testing_support::run_until_idle(
        [&] { game::play_loop(b.t.console, b.roles, b.game); }));  // it returned
    EXPECT_TRUE(congratulated(b));
    for (int row : {8, 10, 12})
      EXPECT_EQ(row_colours(b.page(), row, 37, 38), colours(kWhite, kBlack, 2));
    // Covers the column totals, the gaps between them and the diagonal's total in one stretch:
    // columns 21 to 38 are 18 wide.
    EXPECT_EQ(row_colours(b.page(), 15, 21, 38), colours(kWhite, kBlack, 18));
  }
}

TEST(PlayLoop, ThePuzzleIsSolvedAtTheEntryThatMatchesTheLastTotal) {
  std::vector<console::Key> keys = game_support::keys_to_fill(kThreeByThree);
  keys.resize(keys.size() - 3);  // up to the bottom-right cell, the last one
  // With 7 in the last cell row 3 is 5+4+7 = 16 against 14, so its total is red and play goes on
  // with the cursor showing.
  keys.push_back("7");           // wrong first
  Board wrong(kThreeByThree);
  EXPECT_TRUE(play_until_idle(wrong, keys));
  EXPECT_FALSE(congratulated(wrong));
  EXPECT_EQ(row_colours(wrong.page(), 12, 37, 38), colours(kRed, kBlack, 2));
  EXPECT_TRUE(wrong.page().cursor_visible);
  // Moving off and back runs no test; the right digit does.
  keys.insert(keys.end(), {kLeft, kRight, "5"});
  Board right(kThreeByThree);
  // Idle here means waiting for Esc after the congratulation, because no Esc was typed. The hidden
  // cursor below tells this wait from the one for an entry.
  EXPECT_TRUE(play_until_idle(right, keys));
  EXPECT_TRUE(congratulated(right));
  EXPECT_EQ(row_text(right.page(), 12, 30, 30), "5");  // the last digit stays
  EXPECT_FALSE(right.page().cursor_visible);
  // Stepping back 12 from the end needs at least that many tones.
  ASSERT_GE(right.t.front_end.tones.size(), 12u);
  // Of the last 12 tones the first two belong to the entry, 500 Hz first, so index 2 is the first
  // note of the tune.
  const auto last_entry = right.t.front_end.tones.end() - 12;  // its two tones, then the tune
  EXPECT_EQ(last_entry->hz, 500);
  EXPECT_EQ((last_entry + 2)->hz, 100);
}

TEST(PlayLoop, StaleTotalsOfALargerEarlierGameTakeNoPart) {
  // A 9 x 9 square of nines sets totals of 81, far from the 3 written over the whole entry grid
  // below. Any index beyond the small board that took part in the test would make it fail.
  Board b(Digits(9, std::vector<int>(9, 9)));
  for (auto& row : b.game.entry_grid) row.fill(3);  // the old game's leftovers
  const Digits small = {{2, 7}, {8, 1}};
  game_support::set_solution(b.game, small);
  EXPECT_EQ(b.game.solution_grid[3][0], 81);  // still there, beyond the 2 x 2 board
  // The board now has another size, so the screen is cleared and drawn again before the loop
  // places digits by the new geometry.
  b.t.console.clear();
  game::draw_board(b.t.console, b.roles, b.game);
  type_one_by_one(b.t.front_end, game_support::keys_to_fill(small));
  b.t.front_end.type({console::kEsc});
  game::play_loop(b.t.console, b.roles, b.game);
  EXPECT_TRUE(congratulated(b));
}

TEST(CompletionTest, ComparesOnlyTheBoardsTwoNPlusOneTotals) {
  game::GameState game;
  game_support::set_solution(game, {{1, 2}, {3, 4}});
  // Copying the whole grid makes the totals equal in one step: rows 3 and 7, columns 4 and 6,
  // diagonal 5.
  game.entry_grid = game.solution_grid;
  for (int k = 1; k <= 2; ++k) {
    // Only the cells are emptied; the totals keep their values. The grid no longer adds up, which
    // is how the test shows that the comparison reads the totals alone.
    game.entry_grid[k][1] = game.entry_grid[k][2] = 0;  // cells never count
  }
  game.entry_grid[3][0] = 50;  // beyond the board
  game.solution_grid[0][3] = 7;
  EXPECT_TRUE(game::square_solved(game));
  // For N = 2 these are the 2N + 1 = 5 totals: the diagonal, two rows and two columns. Each round
  // raises one total in a fresh copy, so a comparison that skipped it would still report the
  // square as solved.
  for (auto [r, c] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}) {
    game::GameState wrong = game;
    ++wrong.entry_grid[r][c];
    EXPECT_FALSE(game::square_solved(wrong)) << r << "," << c;
  }
}

TEST(PlayLoop, RefusedKeysClickAndChangeNothing) {
  // The J answers the Esc question but is no key of the play loop itself. Code 105 lies between
  // Alt+F1 (104) and Alt+F4 (107), so a test for a range of codes would wrongly accept it.
  const console::Key refused[] = {"\r",
                                  "\b",
                                  "\t",
                                  "a",
                                  "q",
                                  "J",
                                  "-",
                                  "+",
                                  extended_key(73),
                                  extended_key(81),
                                  extended_key(71),
                                  extended_key(79),
                                  extended_key(82),
                                  extended_key(83),
                                  extended_key(60),
                                  extended_key(68),
                                  console::kUnknownKey,
                                  extended_key(105)};
  // The same two keys are played with and without the refused ones. Comparing both boards covers
  // the entire page and grid without listing expected contents.
  Board before(kThreeByThree);
  EXPECT_TRUE(play_until_idle(before, {"4", kRight}));
  std::vector<console::Key> keys{"4", kRight};
  keys.insert(keys.end(), std::begin(refused), std::end(refused));
  Board after(kThreeByThree);
  EXPECT_TRUE(play_until_idle(after, keys));
  EXPECT_EQ(after.page().cells, before.page().cells);
  EXPECT_EQ(after.game.entry_grid, before.game.entry_grid);
  // The extra tones equal the refused keys in number, and the next check finds as many clicks, so
  // each refused key makes one click and no other sound.
  EXPECT_EQ(after.t.front_end.tones.size() - before.t.front_end.tones.size(), std::size(refused));
  EXPECT_EQ(clicks(after.t.front_end), static_cast<int>(std::size(refused)));
  EXPECT_EQ(after.page().cursor_row, 8);
  EXPECT_EQ(after.page().cursor_column, 26);
  EXPECT_TRUE(after.page().cursor_visible);
}

TEST(PlayLoop, F1RevealsTheSolutionAndEndsTheGameWithoutTesting) {
  Board b(kThreeByThree);
  type_one_by_one(b.t.front_end, {"3", game_support::kF1});
  // The solution stays on screen until Esc, so the direct call below returns.
  b.t.front_end.type({console::kEsc});
  game::play_loop(b.t.console, b.roles, b.game);
  EXPECT_EQ(b.game.entry_grid[1][1], 3);  // the player's entry is kept
  // The screen shows 1 in the first cell where the grid still holds the player's 3: the solution
  // is drawn over the board and not stored as entries.
  EXPECT_EQ(row_text(b.page(), 8, 20, 32), "║ 1 │ 5 │ 5 ║");
  EXPECT_NE(row_text(b.page(), 24).find("Dit is een mogelijke oplossing"), std::string::npos);
}

TEST(PlayLoop, EscAnsweredWithNGoesOnInTheSameCell) {
  Board b(kThreeByThree);
  // Esc is answered once with each case of the letter. The 8 then lands in cell (2, 2) and
  // replaces the 2, so the totals read 8; a lost old value would have given 10.
  EXPECT_TRUE(
      play_until_idle(b, {kDown, kRight, "2", console::kEsc, "n", console::kEsc, "N", "8"}));
  EXPECT_EQ(row_text(b.page(), 10, 26, 26), "8");
  EXPECT_EQ(b.game.entry_grid[2][2], 8);
  EXPECT_EQ(row_text(b.page(), 10, 37, 38), " 8");  // 2 replaced by 8, not added
  EXPECT_EQ(row_text(b.page(), 15, 37, 38), " 8");
  EXPECT_EQ(b.page().cursor_row, 10);
  EXPECT_EQ(b.page().cursor_column, 26);
  EXPECT_TRUE(b.page().cursor_visible);
  // The question used row 13, so the screen beneath it must have been put back.
  EXPECT_EQ(row_text(b.page(), 13).find("Spel afbreken"), std::string::npos);
}

TEST(PlayLoop, EscAnsweredWithJEndsTheGameAtOnce) {
  Board b(kThreeByThree);
  // No key follows the j. The direct call returns only if the answer itself ends the game, and the
  // question is still on screen because nothing is drawn after it.
  type_one_by_one(b.t.front_end, {"2", console::kEsc, "j"});
  game::play_loop(b.t.console, b.roles, b.game);
  EXPECT_EQ(row_text(b.page(), 13, 27, 52), "║  Spel afbreken? (J/N)  ║");
  EXPECT_FALSE(b.page().cursor_visible);
}

TEST(RunGame, ClearsReseedsFromTheClockAndDrawsAFreshBoard) {
  // Plays one game at a given time of day and returns its solution. The colours and the text
  // written first are leftovers that run_game has to clear, and with no keys typed the game stops
  // at its first wait.
  auto play = [](double seconds_since_midnight, game::GameState& game) {
    console::MemoryFrontEnd front_end(false, seconds_since_midnight);
    console::Console console(front_end);
    console.set_colour(4, 1);
    console.move_cursor(25, 1, console::Cursor::kHide);
    console.write("Fout 5");
    const auto roles = widgets::colour_roles_for(false);
    game.level = 4;
    EXPECT_TRUE(testing_support::run_until_idle([&] { game::run_game(console, roles, game); }));
    EXPECT_EQ(row_text(console.page(), 25, 1, 1), " ");
    EXPECT_EQ(row_colours(console.page(), 22, 1, 80), colours(kWhite, kBlack, 80));
    EXPECT_EQ(row_text(console.page(), 5, 16, 16), "╔");
    return game.solution_grid;
  };
  // Four separate states, so that no game starts from the grids of another; a is kept for the
  // checks further down.
  game::GameState a, b, c, d;
  // Within one clock tick (1/18.2 s) the seed is the same; a tick later it differs.
  EXPECT_EQ(play(36000.0, a), play(36000.01, b));
  // At 18.2 ticks a second 0.01 s is 0.18 of a tick and stays within the first one, while 0.1 s is
  // 1.82 ticks and reaches a later one.
  EXPECT_NE(play(36000.0, c), play(36000.1, d));
  EXPECT_EQ(a.entry_grid, game::Grid{});
  // Exactly the puzzle generate_puzzle makes from that tick's seed.
  console::MemoryFrontEnd front_end(false, 36000.0);
  console::Console console(front_end);
  game::GameState expected;
  expected.level = 4;
  // The order matters: the level is set and the generator reseeded before the puzzle is made. The
  // equality below also needs run_game to draw no random number between its reseeding and its
  // puzzle.
  console.reseed(console.time_of_day());
  game::generate_puzzle(console, expected);
  EXPECT_EQ(a.solution_grid, expected.solution_grid);
}

}  // namespace
