// The level menu, drawn into the title screen before every game.
#pragma once

#include <optional>
#include <vector>

#include "console/console.hpp"
#include "widgets/colour_roles.hpp"

namespace game {

// The level of the digit pressed (1-8), or none when Esc cancels the game.
std::optional<int> choose_level(console::Console& console, const widgets::ColourRoles& roles);

// The keys the level menu reads: the levels' digits and Esc.
const std::vector<console::Key>& level_menu_keys();

}  // namespace game
