// The level menu, drawn into the title screen before every game.
#pragma once

#include "console/console.hpp"
#include "game/game_state.hpp"
#include "shell/colour_roles.hpp"
#include "shell/shell_state.hpp"

namespace game {

// Sets `game.level` to the digit pressed (1-8), or `state.level_cancelled` to 1 on Esc.
void choose_level(console::Console& console, const shell::ColourRoles& roles, GameState& game,
                  shell::ShellState& state);

}  // namespace game
