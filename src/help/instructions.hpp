// The instructions pager: three pages of help inside the screen frame.
#pragma once

#include "console/console.hpp"
#include "shell/colour_roles.hpp"

namespace help {

// Returns when the player presses Esc; the caller redraws the title screen.
void show_instructions(console::Console& console, const shell::ColourRoles& roles);

}  // namespace help
