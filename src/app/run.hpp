// One run of the program on a front end, the same for the native program and the web page.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "console/fault.hpp"
#include "console/front_end.hpp"

namespace app {

// Runs the program on `front_end` from the title screen until it ends, and returns how it ended:
// the player's quit, a fault that ends the program, or an internal error (status 1 and a
// report). Never throws; leaves the front end open for its owner to close.
console::ProgramEnd run(console::FrontEnd& front_end);

// Opens a front end; nullptr with `error` set (one line) where it cannot.
using FrontEndOpener = std::function<std::unique_ptr<console::FrontEnd>(std::string& error)>;

// What a native program's main does: answers --help and --version or refuses an unknown argument
// (status only), or opens the front end (a line on `err` and status 1 where it cannot), runs the
// program on it, closes it and writes the end's report on `err`. Returns how it ended.
console::ProgramEnd run_program(std::span<const char* const> arguments, const FrontEndOpener& open,
                                std::FILE* out, std::FILE* err);

}  // namespace app
