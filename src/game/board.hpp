// The game screen: message bar, side panel, the framed square, the targets and running totals.
#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "game/game_state.hpp"
#include "widgets/colour_roles.hpp"

namespace game {

// The side panel's boxes, shared with the end-of-game sequences.
constexpr int kPanelColumn = 58;
constexpr int kKeyHelpTop = 15;

// Sets grid_top and grid_left for `game.level` and draws the whole game screen over a black
// one. Draws no cell digits; leaves the cursor hidden.
void draw_board(console::Console& console, const widgets::ColourRoles& roles, GameState& game);

// The board's words while it is played, as a screen of `kind` (a text, or revised after a
// question); with `question` in place of the keys while the screen asks it.
console::Speech playing_words(const GameState& game, console::Speech::Kind kind);
console::Speech asking_words(const GameState& game, std::string_view question);

// The square as `shown` holds it (the player's entries, or the solution once revealed), with the
// cursor on (cursor_row, cursor_column), or on no cell where both are 0.
console::Square square_of(const GameState& game, const Grid& shown, int cursor_row,
                          int cursor_column);

// A blank in bright white on black at every cell's digit position, row by row; leaves that
// colour pair in force.
void blank_cells(console::Console& console, const BoardGeometry& g);

// A running total in "##" at (row, column): bright white on black when it equals its target,
// red on black otherwise.
void draw_running_total(console::Console& console, int row, int column, int running_total,
                        int target);

}  // namespace game
