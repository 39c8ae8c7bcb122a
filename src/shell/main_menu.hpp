// The main menu, drawn into the lower part of the title screen.
#pragma once

#include "console/console.hpp"
#include "shell/colour_roles.hpp"

namespace shell {

// Returns the choice: 1 (play), 2 (instructions) or 9 (end).
int main_menu(console::Console& console, const ColourRoles& roles);

}  // namespace shell
