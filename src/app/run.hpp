// One run of the program on a front end, the same for the native program and the web page.
#pragma once

#include "console/fault.hpp"
#include "console/front_end.hpp"

namespace app {

// Runs the program on `front_end` from the title screen until it ends, and returns how it ended:
// the player's quit, a fault that ends the program, or an internal error (status 1 and a
// report). Never throws; leaves the front end open for its owner to close.
console::ProgramEnd run(console::FrontEnd& front_end);

}  // namespace app
