// One game: a fresh puzzle, the board, and the play loop until the game is over.
#pragma once

#include "console/console.hpp"
#include "game/game_state.hpp"
#include "shell/colour_roles.hpp"

namespace game {

void run_game(console::Console& console, const shell::ColourRoles& roles, GameState& game);

}  // namespace game
