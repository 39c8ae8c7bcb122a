// The main loop's flags.
#pragma once

#include <cstdint>

namespace shell {

struct ShellState {
  std::int16_t quit_requested = 0;
  std::int16_t menu_choice = 0;
  std::int16_t level_cancelled = 0;
  int last_fault = 0;
};

}  // namespace shell
