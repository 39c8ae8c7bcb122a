// The main menu, drawn into the lower part of the title screen.
#pragma once

#include "console/console.hpp"
#include "console/prompt.hpp"
#include "widgets/colour_roles.hpp"

namespace menu {

// Returns the choice: 1 (play), 2 (instructions) or 9 (end).
int main_menu(console::Console& console, const widgets::ColourRoles& roles);

// What the main menu reads: its entries' digits, typed or clicked on their lines.
console::Prompt main_menu_prompt();

}  // namespace menu
