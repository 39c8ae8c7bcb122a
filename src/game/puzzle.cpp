// The puzzle generator.
#include "game/puzzle.hpp"

#include <cmath>

namespace game {

namespace {
constexpr int kDigits = 9;  // each cell takes one of the digits 1 to 9, equally likely

std::int16_t random_digit(console::Console& console) {
  return static_cast<std::int16_t>(std::floor(kDigits * console.random() + 1));
}
}  // namespace

void generate_puzzle(console::Console& console, GameState& game) {
  const int n = game.n();
  Grid& solution = game.solution_grid;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) solution[r][c] = random_digit(console);
  }
  for (int r = 1; r <= n; ++r) {
    solution[r][0] = 0;
    for (int c = 1; c <= n; ++c)
      solution[r][0] = static_cast<std::int16_t>(solution[r][0] + solution[r][c]);
  }
  for (int c = 1; c <= n; ++c) {
    solution[0][c] = 0;
    for (int r = 1; r <= n; ++r)
      solution[0][c] = static_cast<std::int16_t>(solution[0][c] + solution[r][c]);
  }
  solution[0][0] = 0;
  for (int i = 1; i <= n; ++i)
    solution[0][0] = static_cast<std::int16_t>(solution[0][0] + solution[i][i]);
  // All of it, not only the part in use: a smaller game after a larger one starts at zero too.
  for (auto& row : game.entry_grid) row.fill(0);
}

}  // namespace game
