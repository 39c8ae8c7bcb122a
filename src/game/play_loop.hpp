// One game: a fresh puzzle, the board, and the play loop until the game is over.
#pragma once

#include "console/console.hpp"
#include "game/game_state.hpp"
#include "widgets/colour_roles.hpp"

namespace game {

// Clears the screen, reseeds from the clock, generates and draws a puzzle at `game.level` and
// plays it until it is solved, revealed with F1 or abandoned through Esc.
void run_game(console::Console& console, const widgets::ColourRoles& roles, GameState& game);

// The game's key loop over a freshly drawn board (entry grid all 0).
void play_loop(console::Console& console, const widgets::ColourRoles& roles, GameState& game);

// True when the diagonal and every row and column total of the current board equals its
// target. Only those 2N + 1 totals count: not the cells, not positions beyond the board.
bool square_solved(const GameState& game);

}  // namespace game
