// The main menu, drawn into the lower part of the title screen.
#pragma once

#include <vector>

#include "console/console.hpp"
#include "widgets/colour_roles.hpp"

namespace menu {

// Returns the choice: 1 (play), 2 (instructions) or 9 (end).
int main_menu(console::Console& console, const widgets::ColourRoles& roles);

// The keys the main menu reads: its entries' digits.
const std::vector<console::Key>& main_menu_keys();

}  // namespace menu
