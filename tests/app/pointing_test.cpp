// Pointing through the in-memory console: a click on a menu line, a level, a cell of the square,
// the abort box's J or N, the panel's key names, the pager's halves and the wheel does what its
// key does, whole screens and tones compared; pointing anywhere else does nothing at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.hpp"
#include "console/pointer.hpp"
#include "support/keys.hpp"
#include "support/screen.hpp"

namespace {

using console::Gesture;
using console::Input;
using console::PointerEvent;

using namespace testing_support::keys;

Input click(int row, int column) {
  return PointerEvent{Gesture::kClick, row, column};
}
Input wheel(Gesture gesture, int row, int column) {
  return PointerEvent{gesture, row, column};
}

// What the player sees and hears after a script: every row, the cursor, the tones.
struct Seen {
  std::vector<std::string> rows;
  int cursor_row, cursor_column;
  bool cursor_visible;
  std::vector<console::ToneEvent> tones;
};

// Each input typed once the program waits, and then `together` all at once.
Seen play(const std::vector<Input>& script, const std::vector<Input>& together = {}) {
  testing_support::TestConsole t;
  for (const Input& input : script) t.front_end.type({input});
  if (!together.empty()) t.front_end.type(together);
  EXPECT_TRUE(testing_support::run_until_idle([&] { app::main_loop(t.console); }));
  Seen seen;
  const console::Page& page = t.console.page();
  for (int row = 1; row <= console::kRows; ++row) {
    seen.rows.push_back(testing_support::row_text(page, row) + " | " +
                        testing_support::row_colours(page, row));
  }
  seen.cursor_row = page.cursor_row;
  seen.cursor_column = page.cursor_column;
  seen.cursor_visible = page.cursor_visible;
  seen.tones = t.front_end.tones;
  return seen;
}

void expect_same_screen(const Seen& pointed, const Seen& typed, const std::string& what) {
  for (std::size_t r = 0; r < typed.rows.size(); ++r) {
    EXPECT_EQ(pointed.rows[r], typed.rows[r]) << what << ": row " << r + 1;
  }
  EXPECT_EQ(pointed.cursor_row, typed.cursor_row) << what;
  EXPECT_EQ(pointed.cursor_column, typed.cursor_column) << what;
  EXPECT_EQ(pointed.cursor_visible, typed.cursor_visible) << what;
}

// The screens that follow the main menu's lines and the level menu's lines.
constexpr int kPlayRow = 15, kInstructionsRow = 16, kMenuColumn = 29;
constexpr int kLevelRow = 12 - 1, kLevelColumn = 34;  // level k on row 11 + k
constexpr int kAbortAnswerRow = 13, kYesColumn = 46, kNoColumn = 48;
constexpr int kSolutionNameRow = 17, kAbortNameRow = 19, kPanelColumn = 60;
constexpr int kEscBoxRow = 19, kEscBoxColumn = 66;  // "ESCAPE" in the box that asks for it
constexpr int kFooterRow = 22, kPageRow = 10;

TEST(Pointing, AClickIsTheKeyItPointsAt) {
  struct Case {
    const char* what;
    std::vector<Input> typed, pointed;
  };
  const Input play_line = click(kPlayRow, kMenuColumn + 5);
  const Input level_3 = click(kLevelRow + 3, kLevelColumn + 4);
  const std::vector<Case> cases = {
      {"the main menu's first line", {"1"}, {play_line}},
      {"the main menu's instructions line, at its last letter",
       {"2"},
       {click(kInstructionsRow, kMenuColumn + 13)}},
      {"a level's line", {"1", "3"}, {play_line, level_3}},
      {"the last level, at its first letter", {"1", "8"}, {play_line, click(kLevelRow + 8, 34)}},
      {"the panel's [Esc] = Afbreken",
       {"1", "3", kEsc},
       {play_line, level_3, click(kAbortNameRow, kPanelColumn)}},
      {"the abort box's N",
       {"1", "3", kEsc, "N"},
       {play_line, level_3, kEsc, click(kAbortAnswerRow, kNoColumn)}},
      {"the abort box's J",
       {"1", "3", kEsc, "J"},
       {play_line, level_3, kEsc, click(kAbortAnswerRow, kYesColumn)}},
      {"the panel's [F1] = Oplossing",
       {"1", "2", kF1},
       {play_line, click(kLevelRow + 2, kLevelColumn), click(kSolutionNameRow, kPanelColumn + 10)}},
      {"the box that asks for Escape",
       {"1", "2", kF1, kEsc},
       {play_line, click(kLevelRow + 2, kLevelColumn), kF1, click(kEscBoxRow, kEscBoxColumn)}},
      {"the pager's right half", {"2", kPgDn}, {"2", click(kPageRow, 60)}},
      {"the pager's left half",
       {"2", kPgDn, kPgDn, kPgUp},
       {"2", click(kPageRow, 41), click(1, 80), click(kPageRow, 40)}},
      {"the wheel in the pager",
       {"2", kPgDn, kPgDn, kPgUp},
       {"2", wheel(Gesture::kWheelDown, 5, 5), wheel(Gesture::kWheelDown, 25, 80),
        wheel(Gesture::kWheelUp, 12, 40)}},
      {"the footer's [Esc] Hoofdmenu", {"2", kPgDn, kEsc}, {"2", kPgDn, click(kFooterRow, 7)}},
  };
  for (const Case& c : cases) {
    const Seen typed = play(c.typed);
    const Seen pointed = play(c.pointed);
    expect_same_screen(pointed, typed, c.what);
    EXPECT_EQ(pointed.tones, typed.tones) << c.what;
  }
}

TEST(Pointing, AClickOnACellOfTheSquareMovesTheCursorThereWithOneMoveTone) {
  // Level 3: a square of 4 x 4. Cell (2, 3) by arrows and by one click on each of its columns.
  const Input play_line = click(kPlayRow, kMenuColumn);
  const Input level_3 = click(kLevelRow + 3, kLevelColumn);
  const Seen by_arrows = play({"1", "3", kRight, kRight, kDown});
  ASSERT_TRUE(by_arrows.cursor_visible);
  const int row = by_arrows.cursor_row, column = by_arrows.cursor_column;
  const Seen on_board = play({"1", "3"});
  for (int at : {column - 1, column, column + 1}) {
    const Seen pointed = play({play_line, level_3, click(row, at)});
    expect_same_screen(pointed, by_arrows, "the cell's column " + std::to_string(at));
    ASSERT_EQ(pointed.tones.size(), on_board.tones.size() + 1) << at;
    EXPECT_EQ(pointed.tones.back().hz, by_arrows.tones.back().hz) << at;
    EXPECT_EQ(pointed.tones.back().ticks, by_arrows.tones.back().ticks) << at;
  }
  // A digit typed after the click goes into that cell, as after the arrows.
  const Seen typed = play({"1", "3", kRight, kRight, kDown, "7"});
  const Seen pointed = play({play_line, level_3, click(row, column), "7"});
  expect_same_screen(pointed, typed, "a digit after the click");
  // Typed in one go, the clicks keep their place among the keys: each digit goes into the cell
  // the keys and clicks before it chose.
  const Seen in_turn = play({"1", "3", kRight, kRight, kDown, "7", kLeft, "4", kUp, "5"});
  const Seen at_once = play({play_line, level_3},
                            {click(row, column), "7", kLeft, "4", click(row - 2, column - 4), "5"});
  expect_same_screen(at_once, in_turn, "clicks and keys in one go");
}

TEST(Pointing, PointingAnywhereElseDoesNothingAndNeverClicks) {
  struct Case {
    const char* what;
    std::vector<Input> before, pointed;
  };
  const std::vector<Case> cases = {
      {"the main menu's prompt, the frame, the title",
       {},
       {click(20, 35), click(1, 1), click(7, 20), click(15, 28), click(15, 52),
        wheel(Gesture::kWheelDown, 15, 30)}},
      {"the level menu's prompt and beside the lines",
       {"1"},
       {click(21, 30), click(12, 33), click(12, 45)}},
      {"the board's frame, targets and totals",
       {"1", "3"},
       // At level 3 the square's frame is rows 6 to 14 and columns 18 to 34: its top, its left
       // border, a line between two cells, a line between two rows, a target, the panel.
       {click(6, 20), click(7, 18), click(7, 22), click(8, 20), click(15, 19), click(1, 1),
        click(18, 60)}},
      {"the abort box beside J and N",
       {"1", "3", kEsc},
       {click(13, 45), click(13, 47), click(12, 46)}},
      {"PgUp's half and its name on the first page, PgDn's on the last",
       {"2"},
       {click(kPageRow, 10), click(kFooterRow, 30), wheel(Gesture::kWheelUp, 10, 10)}},
  };
  for (const Case& c : cases) {
    const Seen before = play(c.before);
    std::vector<Input> script = c.before;
    script.insert(script.end(), c.pointed.begin(), c.pointed.end());
    const Seen after = play(script);
    expect_same_screen(after, before, c.what);
    EXPECT_EQ(after.tones, before.tones) << c.what;
  }
}

TEST(Pointing, TheTargetsOfTheScreenBeneathComeBackAfterADialog) {
  // After "N" in the abort box the square takes clicks again; while the box is up it does not.
  const Input play_line = click(kPlayRow, kMenuColumn);
  const Input level_3 = click(kLevelRow + 3, kLevelColumn);
  const Seen by_arrows = play({"1", "3", kEsc, "N", kRight, kRight, kDown});
  const int row = by_arrows.cursor_row, column = by_arrows.cursor_column;
  const Seen pointed =
      play({play_line, level_3, kEsc, click(row, column), "N", click(row, column)});
  expect_same_screen(pointed, by_arrows, "a click on the square after the abort box");
  EXPECT_EQ(pointed.tones.size() + 2, by_arrows.tones.size());  // one move tone, not three
}

}  // namespace
