// On Windows the program is ended from outside by Ctrl+C, Ctrl+Break or the console's close
// button, which come as console events, not signals; they end it as Windows ends a program on
// Ctrl+C.
#include <csignal>

#include "posix/end_signals.hpp"

namespace posix {

namespace {

constexpr auto kControlCExit = static_cast<int>(0xC000013AU);

}  // namespace

std::vector<int> ending_signals() {
  return {SIGINT, SIGBREAK};
}

bool ignored_at_start(int) {
  return false;
}

console::ProgramEnd end_by(int) {
  // No signal to raise again: the status is all Windows hands on.
  return {kControlCExit, "", 0};
}

}  // namespace posix
