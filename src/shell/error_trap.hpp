// The error trap: where every fault goes once start-up is over.
#pragma once

#include "console/console.hpp"
#include "shell/shell_state.hpp"

namespace shell {

void install_error_trap(console::Console& console, ShellState& state);

// Fault 242 ends the program; any other fault leaves its report on row 25 and the program
// goes on with the next step.
void error_trap(console::Console& console, ShellState& state, int fault, int location);

}  // namespace shell
