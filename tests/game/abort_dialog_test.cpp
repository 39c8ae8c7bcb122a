// The abort dialog: its box, J and N in either case, refused keys, and the screen put back.
#include "game/abort_dialog.hpp"

#include <gtest/gtest.h>

#include "game/game_support.hpp"

namespace {

using game_support::Board;
using testing_support::colours;
using testing_support::row_colours;
using testing_support::row_text;

// Row sums are 11, 14 and 14, column sums the same, and the diagonal 1 + 5 + 5 gives 11. Board
// derives these targets through set_solution.
const game_support::Digits kBoard = {{1, 5, 5}, {5, 5, 4}, {5, 4, 5}};

// A game screen with some entries, the visible cursor on cell (2, 2) and 15 on 0 in force,
// as the play loop has it when Esc is read.
void mid_game(Board& b) {
  auto& c = b.t.console;
  c.set_colour(15, 0);
  c.move_cursor(8, 22, console::Cursor::kHide);
  c.write("6");
  // The 11 and 14 are the sums of kBoard's first two rows: one total falls short of its target,
  // the other meets it.
  game::draw_running_total(c, 8, 37, 6, 11);
  game::draw_running_total(c, 10, 37, 14, 14);
  // Colour and cursor come last, after the totals are drawn, because the N test expects exactly
  // this state back: 15 on 0, row 10, column 26.
  c.set_colour(15, 0);
  c.move_cursor(10, 26, console::Cursor::kShow);
}

// True means the dialog was still waiting when the typed keys ran out. The assignment has then not
// happened, so `answer` keeps the caller's value.
bool run_dialog(Board& b, bool& answer) {
  return testing_support::run_until_idle(
      [&] { answer = game::confirm_abort(b.t.console, b.roles, b.game); });
}

TEST(ConfirmAbort, DrawsTheBoxInTheMessageColoursAndWaits) {
  for (bool monochrome : {false, true}) {
    Board b(kBoard, monochrome);
    mid_game(b);
    bool answer = false;
    EXPECT_TRUE(run_dialog(b, answer));
    const char* box[] = {"╔════════════════════════╗", "║                        ║",
                         "║  Spel afbreken? (J/N)  ║", "║                        ║",
                         "╚════════════════════════╝"};
    // Monochrome swaps to black on light grey, since red cannot set the box apart there.
    const int fg = monochrome ? 0 : 15, bg = monochrome ? 7 : 4;
    // The box fills rows 11 to 15 and columns 27 to 52, which is 26 cells a row.
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(row_text(b.page(), 11 + k, 27, 52), box[k]);
      EXPECT_EQ(row_colours(b.page(), 11 + k, 27, 52), colours(fg, bg, 26));
      EXPECT_EQ(row_text(b.page(), 11 + k, 53, 57), "     ");  // nothing beyond the box
    }
    // mid_game left the cursor visible, so the dialog itself must have hidden it.
    EXPECT_FALSE(b.page().cursor_visible);
    EXPECT_TRUE(b.t.front_end.tones.empty());
  }
}

TEST(ConfirmAbort, JInEitherCaseAbandonsWithoutRestoring) {
  for (const char* key : {"J", "j"}) {
    Board b(kBoard);
    mid_game(b);
    b.t.front_end.type({key});
    EXPECT_TRUE(game::confirm_abort(b.t.console, b.roles, b.game));
    // The box is still on the page after J: the screen is put back for N alone, and a caller that
    // abandons the game has to redraw.
    EXPECT_EQ(row_text(b.page(), 13, 27, 52), "║  Spel afbreken? (J/N)  ║");
    EXPECT_TRUE(b.t.front_end.tones.empty());
  }
}

TEST(ConfirmAbort, NInEitherCasePutsBackEveryCellTheCursorAndTheColours) {
  for (bool monochrome : {false, true}) {
    for (const char* key : {"N", "n"}) {
      Board b(kBoard, monochrome);
      mid_game(b);
      // Something visible in the cell the save uses, to see what becomes of it.
      b.t.console.set_colour(14, 2);
      b.t.console.move_cursor(25, 79, console::Cursor::kKeep);
      b.t.console.write("X");
      b.t.console.set_colour(15, 0);
      b.t.console.move_cursor(10, 26, console::Cursor::kShow);
      std::vector<int> faults;
      // Collects fault numbers raised while the dialog saves and restores the page; the list must
      // stay empty.
      b.t.console.install_fault_handler([&](int number, int) { faults.push_back(number); });
      // Taken after the X is written and before the dialog runs, so it is the page that N has to
      // bring back.
      const auto before = b.page().cells;
      b.t.front_end.type({key});
      EXPECT_FALSE(game::confirm_abort(b.t.console, b.roles, b.game));
      EXPECT_TRUE(faults.empty());
      for (int k = 0; k < console::kCells; ++k) {
        // Index 24 * 80 + 78 = 1998 is row 25, column 79, the one cell the save does not preserve.
        // It is checked by itself below.
        if (k == 24 * 80 + 78) continue;
        ASSERT_EQ(b.page().cells[k], before[k]) << "cell " << k / 80 + 1 << "," << k % 80 + 1;
      }
      // The X is lost: the save leaves a blank in 7 on 0 here, and the restore brings back that
      // blank.
      EXPECT_EQ(row_text(b.page(), 25, 79, 79), " ");
      EXPECT_EQ(row_colours(b.page(), 25, 79, 79), colours(7, 0, 1));
      EXPECT_EQ(b.page().cursor_row, 10);
      EXPECT_EQ(b.page().cursor_column, 26);
      EXPECT_FALSE(b.page().cursor_visible);  // the play loop shows it again
      // The box was written in the message colours, so finding 15 on 0 shows that the pair in
      // force was restored as well as the cells.
      EXPECT_EQ(b.page().attr, console::make_attribute(15, 0));
      EXPECT_TRUE(b.t.front_end.tones.empty());
    }
  }
}

TEST(SaveScreen, RecordsCursorAndColourPairAndCopiesThePage) {
  for (bool monochrome : {false, true}) {
    Board b(kBoard, monochrome);
    b.t.console.set_colour(14, 3);
    b.t.console.move_cursor(17, 40, console::Cursor::kShow);
    game::SavedScreenState saved;
    game::save_screen(b.t.console, b.roles, b.game, saved);
    EXPECT_EQ(saved.row, 17);
    EXPECT_EQ(saved.column, 40);
    EXPECT_EQ(saved.foreground, 14);
    EXPECT_EQ(saved.background, 3);
    EXPECT_TRUE(b.page().cursor_visible);  // its visibility is left alone
    for (int k = 0; k < console::kCells; ++k) {
      const auto& cell = b.page().cells[k];
      // A buffer entry holds the character in its low byte and the attribute in its high byte: a
      // blank in 7 on 0 is 0x20 | 0x0700 = 0x0720.
      ASSERT_EQ(b.game.screen_buffer[k], cell.ch | (cell.attr << 8)) << k;
    }
    EXPECT_EQ(b.game.screen_buffer[24 * 80 + 78], ' ' | (0x07 << 8));
    // Restoring over a cleared page gives it all back.
    b.t.console.set_colour(0, 0);
    // Cleared in 0 on 0, so neither the title below nor the pair 14 on 3 can be left over from
    // before the save.
    b.t.console.clear();
    game::restore_screen(b.t.console, b.roles, b.game, saved);
    EXPECT_EQ(row_text(b.page(), 2, 58, 78), "║   SOMMEN-RASTER   ║");
    EXPECT_EQ(b.page().cursor_row, 17);
    EXPECT_EQ(b.page().cursor_column, 40);
    EXPECT_EQ(b.page().attr, console::make_attribute(14, 3));
  }
}

}  // namespace
