// One run of the program on a front end, the same for the native program and the web page.
#pragma once

#include "console/device.hpp"
#include "console/fault.hpp"

namespace app {

// Runs the program on `device` from the title screen until it ends, and returns how it ended:
// the player's quit, a fault that ends the program, or an internal error (status 1 and a
// report). Never throws; leaves the device open for its owner to close.
console::ProgramEnd run(console::Device& device);

}  // namespace app
