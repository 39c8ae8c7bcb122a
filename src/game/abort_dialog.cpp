// The abort confirmation dialog and the screen save around it.
#include "game/abort_dialog.hpp"

#include <array>

#include "console/colours.hpp"
#include "console/keys.hpp"
#include "game/board.hpp"
#include "widgets/frame.hpp"
#include "widgets/key_input.hpp"
#include "widgets/plain_words.hpp"

namespace game {

namespace {

namespace colour = console::colour;

using widgets::write_at;

using console::Cursor;

constexpr int kBoxTop = 11;
constexpr int kBoxColumn = 27;
constexpr int kQuestionLine = 2;
constexpr std::array<const char*, 5> kAbortBox{
    "╔════════════════════════╗", "║                        ║", "║  Spel afbreken? (J/N)  ║",
    "║                        ║", "╚════════════════════════╝",
};
// Where the box's "J" and "N" stand: a click on either answers.
constexpr int kAnswerRow = kBoxTop + 2;
// The "J" has 19 characters before it on the question line, so it stands at column 27 + 19 = 46,
// and the "N" two further on at 48. If the wording or its padding in kAbortBox changes, these
// offsets must change with it, or the clicks miss the letters.
constexpr int kYesColumn = kBoxColumn + 19;
constexpr int kNoColumn = kBoxColumn + 21;

// The one cell the save writes into to read the colour pair back: bottom row, next to last
// column, where writing never scrolls the page.
constexpr int kProbeRow = console::kRows;
constexpr int kProbeColumn = console::kColumns - 1;
constexpr int kForegroundSpan = 16;  // attribute = background * 16 + foreground

}  // namespace

// The prompt keeps the default reading, keys as typed, so both cases have to be listed. The two
// click targets are one cell each on row 13 and give the capitals.
console::Prompt abort_prompt() {
  console::Prompt prompt;
  prompt.keys = {"J", "N", "j", "n"};
  prompt.targets = {console::click_on_area(kAnswerRow, kAnswerRow, kYesColumn, kYesColumn, "J"),
                    console::click_on_area(kAnswerRow, kAnswerRow, kNoColumn, kNoColumn, "N")};
  prompt.words = console::Speech{console::Speech::Kind::kChange, {}};
  prompt.words->add_line(widgets::plain_words(kAbortBox[kQuestionLine]));
  return prompt;
}

void save_screen(console::Console& console, const widgets::ColourRoles& roles, GameState& game,
                 SavedScreenState& saved) {
  // Read first, because the probe below moves the cursor away from the position to be saved.
  saved.row = static_cast<std::int16_t>(console.cursor_row());
  saved.column = static_cast<std::int16_t>(console.cursor_column());
  // The console tells the colour pair only through a written cell's attribute.
  console.move_cursor(kProbeRow, kProbeColumn, Cursor::kKeep);
  console.write(" ");
  const int attribute = console.attribute_at(kProbeRow, kProbeColumn);
  // An attribute of 30 splits into foreground 30 % 16 = 14 and background (30 - 14) / 16 = 1.
  saved.foreground = static_cast<std::int16_t>(attribute % kForegroundSpan);
  saved.background = static_cast<std::int16_t>((attribute - saved.foreground) / kForegroundSpan);
  // The probe blank was written in the game's colours, so it is written again in light grey on
  // black before the page is copied. What the cell held earlier is not kept.
  console.set_colour(colour::kLightGrey, colour::kBlack);
  console.move_cursor(kProbeRow, kProbeColumn, Cursor::kKeep);
  console.write(" ");
  console.copy_page_out(roles.display_segment, game.screen_buffer);
}

void restore_screen(console::Console& console, const widgets::ColourRoles& roles,
                    const GameState& game, const SavedScreenState& saved) {
  // The box disappears with this copy because confirm_abort saves the page before drawing it. The
  // game has one screen_buffer, so another save_screen in between would replace the picture.
  console.copy_page_in(roles.display_segment, game.screen_buffer);
  console.move_cursor(saved.row, saved.column, Cursor::kKeep);
  console.set_colour(saved.foreground, saved.background);
}

bool confirm_abort(console::Console& console, const widgets::ColourRoles& roles, GameState& game) {
  SavedScreenState saved;
  save_screen(console, roles, game, saved);
  widgets::select_colour_role(console, roles, widgets::role::kMessage);
  int row = kBoxTop;
  for (const char* line : kAbortBox) {
    write_at(console, row++, kBoxColumn, line);
    console.end_line();
  }
  // Cursor 0, 0 marks that no cell is chosen while the question stands.
  console.show_square(square_of(game, game.entry_grid, 0, 0));
  console.say(asking_words(game, widgets::plain_words(kAbortBox[kQuestionLine])));
  // The prompt lets "j" through as typed, so the answer is upper-cased before the single
  // comparison with "J"; any other answer restores the screen.
  const console::Key answer = console::upper_case(widgets::wait_for_key(console, abort_prompt()));
  if (answer == "J") return true;
  restore_screen(console, roles, game, saved);
  console.say(playing_words(game, console::Speech::Kind::kRevised));
  return false;
}

}  // namespace game
