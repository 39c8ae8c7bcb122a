// The level menu, drawn into the title screen before every game.
#pragma once

#include <optional>

#include "console/console.hpp"
#include "console/prompt.hpp"
#include "widgets/colour_roles.hpp"

namespace game {

// The level of the digit pressed (1-8), or none when Esc cancels the game.
std::optional<int> choose_level(console::Console& console, const widgets::ColourRoles& roles);

// What the level menu reads: the levels' digits, typed or clicked on their lines, and Esc.
console::Prompt level_menu_prompt();

}  // namespace game
