// The main loop's flags.
#pragma once

#include <cstdint>

namespace app {

struct AppState {
  std::int16_t quit_requested = 0;
  int last_fault = 0;
};

}  // namespace app
