// Placeholder until the pager exists: returns straight to the title screen.
#include "help/instructions.hpp"

namespace help {

void show_instructions(console::Console&, const shell::ColourRoles&) {}

}  // namespace help
