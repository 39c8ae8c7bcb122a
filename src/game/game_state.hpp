// The puzzle being played: the level, the hidden solution, the player's entries and the board.
#pragma once

#include <array>
#include <cstdint>

#include "console/console.hpp"
#include "game/board_geometry.hpp"

namespace game {

// 10 x 10: row 0 and column 0 hold the totals, (0, 0) the diagonal's. A game of N cells per
// side uses rows and columns 0 to N only.
using Grid = std::array<std::array<std::int16_t, 10>, 10>;

constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 8;

// Cells per side of the square at `level`.
constexpr int cells_per_side(int level) {
  return level + 1;
}

struct GameState {
  std::int16_t level = kLowestLevel;
  Grid solution_grid{};
  Grid entry_grid{};
  // Set by draw_board for every game.
  std::int16_t grid_top = 0;
  std::int16_t grid_left = 0;
  // The game screen as it stood when the abort dialog opened.
  console::ScreenBuffer screen_buffer{};

  int n() const { return cells_per_side(level); }
  BoardGeometry geometry() const { return BoardGeometry{grid_top, grid_left, n()}; }
};

}  // namespace game
