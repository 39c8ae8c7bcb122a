// The program's outermost loop and its start-up.
#pragma once

#include "console/console.hpp"
#include "widgets/colour_roles.hpp"

namespace app {

// Prepares the console, probes the display and returns the colour roles that suit it.
widgets::ColourRoles start_up(console::Console& console);

// Runs the program until the player ends it; ends by closing the console (ProgramEnd).
[[noreturn]] void main_loop(console::Console& console);

}  // namespace app
