// The puzzle generator.
#include "game/puzzle.hpp"

#include <cmath>

namespace game {

namespace {

constexpr int kDigits = 9;  // each cell takes one of the digits 1 to 9, equally likely

std::int16_t random_digit(console::Console& console) {
  return static_cast<std::int16_t>(std::floor(kDigits * console.random() + 1));
}

void add_to(std::int16_t& total, std::int16_t digit) {
  total = static_cast<std::int16_t>(total + digit);
}

}  // namespace

void generate_puzzle(console::Console& console, GameState& game) {
  const int n = game.n();
  Grid& s = game.solution_grid;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) s[r][c] = random_digit(console);
  }
  for (int k = 1; k <= n; ++k) {
    s[k][0] = 0;
    s[0][k] = 0;
  }
  s[0][0] = 0;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      add_to(s[r][0], s[r][c]);
      add_to(s[0][c], s[r][c]);
    }
    add_to(s[0][0], s[r][r]);
  }
  // All of it, not only the part in use: a smaller game after a larger one starts at zero too.
  for (auto& row : game.entry_grid) row.fill(0);
}

}  // namespace game
