// One game: a fresh puzzle, the board, and the play loop until the game is over.
#pragma once

#include "console/console.hpp"
#include "console/prompt.hpp"
#include "game/game_state.hpp"
#include "widgets/colour_roles.hpp"

namespace game {

// Clears the screen, reseeds from the clock, generates and draws a puzzle at `game.level` and
// plays it until it is solved, revealed with F1 or abandoned through Esc.
void run_game(console::Console& console, const widgets::ColourRoles& roles, GameState& game);

// The game's key loop over a freshly drawn board (entry grid all 0).
void play_loop(console::Console& console, const widgets::ColourRoles& roles, GameState& game);

// What the play loop reads over the square `g`: the arrows, the digits and the space, F1 and Esc,
// typed or clicked (the panel's names of F1 and Esc, a cell to move the cursor there). Every key
// is upper-cased before it is looked at, the scan code of an extended key too, so a key that
// upper-cases to one of these is read as that one: Alt+F1 as Up, Alt+F4 as Left, Alt+F6 as
// Right and Alt+F9 as Down.
console::Prompt play_prompt(const BoardGeometry& g);

// True when the diagonal and every row and column total of the current board equals its
// target. Only those 2N + 1 totals count: not the cells, not positions beyond the board.
bool square_solved(const GameState& game);

}  // namespace game
