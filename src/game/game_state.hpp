// The puzzle being played: the level, the hidden solution and the player's entries.
#pragma once

#include <array>
#include <cstdint>

#include "console/console.hpp"

namespace game {

// 10 x 10: row 0 and column 0 hold the totals, (0, 0) the diagonal's.
using Grid = std::array<std::array<std::int16_t, 10>, 10>;

struct GameState {
  std::int16_t level = 1;
  Grid solution_grid{};
  Grid entry_grid{};
  console::ScreenBuffer screen_buffer{};
};

}  // namespace game
