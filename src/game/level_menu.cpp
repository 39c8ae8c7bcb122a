// Placeholder until the level menu exists: cancels straight back to the title screen.
#include "game/level_menu.hpp"

namespace game {

void choose_level(console::Console&, const shell::ColourRoles&, GameState&,
                  shell::ShellState& state) {
  state.level_cancelled = 1;
}

}  // namespace game
