// Shared by the game tests: a board with a known solution, keys that fill it, and its screen.
#pragma once

#include <string>
#include <vector>

#include "game/board.hpp"
#include "game/game_state.hpp"
#include "support/keys.hpp"
#include "support/screen.hpp"
#include "widgets/colour_roles.hpp"

namespace game_support {

using Digits = std::vector<std::vector<int>>;

using testing_support::keys::kDown;
using testing_support::keys::kF1;
using testing_support::keys::kLeft;
using testing_support::keys::kRight;
using testing_support::keys::kUp;

// The solution `digits` (N rows of N) at level N - 1, with their targets summed here.
inline void set_solution(game::GameState& game, const Digits& digits) {
  const int n = static_cast<int>(digits.size());
  game.level = static_cast<std::int16_t>(n - 1);
  game::Grid& s = game.solution_grid;
  s[0][0] = 0;
  for (int k = 1; k <= n; ++k) s[k][0] = s[0][k] = 0;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      const auto d = static_cast<std::int16_t>(digits[r - 1][c - 1]);
      s[r][c] = d;
      s[r][0] = static_cast<std::int16_t>(s[r][0] + d);
      s[0][c] = static_cast<std::int16_t>(s[0][c] + d);
      if (r == c) s[0][0] = static_cast<std::int16_t>(s[0][0] + d);
    }
  }
  for (auto& row : game.entry_grid) row.fill(0);
}

// The digits of `digits` read off a solution grid.
inline Digits solution_digits(const game::GameState& game) {
  Digits out(game.n(), std::vector<int>(game.n()));
  for (int r = 1; r <= game.n(); ++r) {
    for (int c = 1; c <= game.n(); ++c) out[r - 1][c - 1] = game.solution_grid[r][c];
  }
  return out;
}

// Keys that type `digits` from the top-left cell, row by row ("0" for an empty cell), each
// followed by Right; Down after every row. The cursor ends on the top-left cell again.
inline std::vector<console::Key> keys_to_fill(const Digits& digits) {
  std::vector<console::Key> keys;
  for (const auto& row : digits) {
    for (int d : row) {
      keys.push_back(std::string(1, static_cast<char>('0' + d)));
      keys.push_back(kRight);
    }
    keys.push_back(kDown);
  }
  return keys;
}

// Types each key as a batch of its own, so that no drain can eat it.
inline void type_one_by_one(console::MemoryFrontEnd& front_end,
                            const std::vector<console::Key>& keys) {
  for (const auto& key : keys) front_end.type({key});
}

// A console, colour roles and a puzzle drawn on a black screen, ready for play_loop.
struct Board {
  explicit Board(const Digits& digits, bool monochrome = false)
      : t(monochrome), roles(widgets::colour_roles_for(monochrome)) {
    set_solution(game, digits);
    t.console.set_colour(15, 0);
    t.console.clear();
    game::draw_board(t.console, roles, game);
  }
  const console::Page& page() const { return t.console.page(); }
  testing_support::TestConsole t;
  widgets::ColourRoles roles;
  game::GameState game;
};

// The character on screen at (row, column), as UTF-8.
inline std::string glyph_at(const console::Page& page, int row, int column) {
  return testing_support::row_text(page, row, column, column);
}

// An 80-column row as it should look: glyphs and colour pairs, built from placed texts over
// blanks in bright white on black (the colour run_game clears the screen in).
class ExpectedRow {
 public:
  ExpectedRow() : glyphs_(80, " "), colours_(testing_support::colours(15, 0, 80)) {}
  ExpectedRow& put(int column, const std::string& utf8, int foreground, int background) {
    std::size_t i = 0;
    int c = column;
    while (i < utf8.size()) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      glyphs_[c - 1] = utf8.substr(i, length);
      colours_.replace(2 * (c - 1), 2, testing_support::colours(foreground, background, 1));
      i += length;
      ++c;
    }
    return *this;
  }
  // Columns `first` to `last` (1-based) as UTF-8.
  std::string text(int first = 1, int last = 80) const {
    std::string out;
    for (int c = first; c <= last; ++c) out += glyphs_[c - 1];
    return out;
  }
  const std::string& colours() const { return colours_; }

 private:
  std::vector<std::string> glyphs_;
  std::string colours_;
};

// A total as "##" shows it.
inline std::string two_columns(int value) {
  std::string text = std::to_string(value);
  if (value < 10) text.insert(0, 1, ' ');
  return text;
}

}  // namespace game_support
