// The end-of-game sequences and the Esc prompt they both end with.
#include "game/end_of_game.hpp"

#include <array>

#include "console/colours.hpp"
#include "console/cp437.hpp"
#include "game/board.hpp"
#include "game/game_words.hpp"
#include "widgets/frame.hpp"
#include "widgets/key_input.hpp"
#include "widgets/message_bar.hpp"
#include "widgets/plain_words.hpp"

namespace game {

namespace {

namespace colour = console::colour;

using widgets::draw_message_bar;
using widgets::write_at;

using console::Cursor;

using KeyHelpBox = std::array<const char*, 7>;

// Same seven rows and width as kEscPrompt, so drawing either one covers the other completely.
constexpr KeyHelpBox kEmptyBox{
    "╔═══════════════════╗", "║                   ║", "║                   ║",
    "║                   ║", "║                   ║", "║                   ║",
    "╚═══════════════════╝",
};
// Every row must stay as wide as the first: escape_prompt measures only that one to size the click
// area.
constexpr KeyHelpBox kEscPrompt{
    "╔═══════════════════╗", "║                   ║", "║       Druk        ║",
    "║        op         ║", "║      ESCAPE       ║", "║                   ║",
    "╚═══════════════════╝",
};

// The prompt box's three lines as one sentence.
constexpr const char* kEscWords = "Druk op ESCAPE.";

constexpr const char* kSolutionMessage =
    "║  Dit is een mogelijke oplossing....................                       ║";
constexpr const char* kCongratulation =
    "║  GEFELICITEERD! U heeft een goede oplossing gevonden.........             ║";

constexpr double kPauseBeforeReveal = 0.3;
constexpr int kRevealTickHz = 500;
constexpr double kRevealTickTicks = 0.1;
// Paid once per cell, so the reveal slows with the level: 4 cells add up to 0.8 at level 1, 81
// cells to 16.2 at level 8.
constexpr double kPausePerRevealedCell = 0.2;

constexpr double kPauseBeforeTune = 0.5;
constexpr int kTuneTones = 10;
constexpr int kTuneStepHz = 100;  // tone k sounds at k x 100 Hz
constexpr double kTuneToneTicks = 3.0;

// Covers seven rows from kKeyHelpTop, 15 to 21, and leaves the box's colour role in force, so
// whatever is drawn next has to set its own colours.
void draw_key_help_box(console::Console& console, const widgets::ColourRoles& roles,
                       const KeyHelpBox& box) {
  widgets::select_colour_role(console, roles, widgets::role::kBox);
  int row = kKeyHelpTop;
  for (const char* line : box) write_at(console, row++, kPanelColumn, line);
}

// The player's digits and every running total go; the targets stay.
void blank_board(console::Console& console, const BoardGeometry& g) {
  // Goes first because it leaves bright white on black in force, which the blanks written over the
  // totals below rely on.
  blank_cells(console, g);
  for (int r = 1; r <= g.n; ++r) write_at(console, g.cell_screen_row(r), g.running_column(), "  ");
  for (int c = 1; c <= g.n; ++c) write_at(console, g.running_row(), g.total_screen_column(c), "  ");
  // The running diagonal total stands where the running row and running column meet, a spot
  // neither loop reaches.
  write_at(console, g.running_row(), g.running_column(), "  ");
}

}  // namespace

// Only the screen is wiped: `game` is const and entry_grid still holds the player's digits, so
// everything shown or said here has to be taken from solution_grid.
void reveal_solution(console::Console& console, const widgets::ColourRoles& roles,
                     const GameState& game) {
  // The key names disappear first, since no key is read until the last digit is out.
  draw_key_help_box(console, roles, kEmptyBox);
  draw_message_bar(console, roles, kSolutionMessage);
  console.say_change(widgets::plain_words(kSolutionMessage));
  const BoardGeometry g = game.geometry();
  blank_board(console, g);
  console.pause(kPauseBeforeReveal);
  for (int r = 1; r <= g.n; ++r) {
    for (int c = 1; c <= g.n; ++c) {
      console.tone(kRevealTickHz, kRevealTickTicks);
      console.set_colour(colour::kBrightWhite, colour::kBlack);
      console.move_cursor(g.cell_screen_row(r), g.cell_screen_column(c), Cursor::kHide);
      console.write_number(game.solution_grid[r][c], "#");
      console.pause(kPausePerRevealedCell);
    }
  }
  // The square and its words go out once, after the loop, not digit by digit; the zeros mean that
  // no cell has the cursor.
  console.show_square(square_of(game, game.solution_grid, 0, 0));
  console.say_change(solution_words(game));
  console.say(revised_board_words(game, kSolutionMessage, {solution_words(game), kEscWords},
                                  console::Speech::Role::kFinished));
  await_escape(console, roles);
}

// The board is left as the player filled it; only the message bar and the key help box change.
void congratulate(console::Console& console, const widgets::ColourRoles& roles,
                  const GameState& game) {
  console.pause(kPauseBeforeTune);
  // Runs from 100 Hz at k = 1 to 1000 Hz at k = 10.
  for (int k = 1; k <= kTuneTones; ++k) console.tone(k * kTuneStepHz, kTuneToneTicks);
  draw_message_bar(console, roles, kCongratulation);
  // The player's own digits, not solution_grid: square_solved compares totals only, so a winning
  // square may differ from the generated one.
  console.show_square(square_of(game, game.entry_grid, 0, 0));
  console.say_change(widgets::plain_words(kCongratulation));
  console.say(
      revised_board_words(game, kCongratulation, {kEscWords}, console::Speech::Role::kFinished));
  await_escape(console, roles);
}

console::Prompt escape_prompt() {
  // A click on the box that asks for Escape is Escape.
  const int box_width = static_cast<int>(console::encode_cp437(kEscPrompt[0])->size());
  // The width above is counted in CP437, where each box character is one byte, unlike in UTF-8. It
  // gives 21, so the click area spans columns 58 to 78 and, with seven lines, rows 15 to 21.
  const int box_bottom = kKeyHelpTop + static_cast<int>(kEscPrompt.size()) - 1;
  console::Prompt prompt;
  prompt.keys = {console::kEsc};
  prompt.targets = {console::click_on_area(kKeyHelpTop, box_bottom, kPanelColumn,
                                           kPanelColumn + box_width - 1, console::kEsc)};
  prompt.words = console::Speech{console::Speech::Kind::kChange, {}};
  prompt.words->add_line(kEscWords);
  return prompt;
}

// The box is drawn before the wait, so the area that accepts the click is already visible as the
// prompt.
void await_escape(console::Console& console, const widgets::ColourRoles& roles) {
  draw_key_help_box(console, roles, kEscPrompt);
  widgets::wait_for_key(console, escape_prompt());
}

}  // namespace game
