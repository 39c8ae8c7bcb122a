// Making a new puzzle: random solution digits, their targets and an empty entry grid.
#pragma once

#include "console/console.hpp"
#include "game/game_state.hpp"

namespace game {

// Fills the solution's N x N cells row by row with digits 1 to 9 (one random value each),
// derives the row, column and diagonal targets and clears the whole entry grid.
void generate_puzzle(console::Console& console, GameState& game);

}  // namespace game
