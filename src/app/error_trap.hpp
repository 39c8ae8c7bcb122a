// The error trap: where every fault goes once start-up is over.
#pragma once

#include "app/app_state.hpp"
#include "console/console.hpp"

namespace app {

void install_error_trap(console::Console& console, AppState& state);

// Fault 242 ends the program; any other fault leaves its report on row 25 and the program
// goes on with the next step.
void error_trap(console::Console& console, AppState& state, int fault, int location);

}  // namespace app
