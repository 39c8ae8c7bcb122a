// The game in words for a screen reader: the board, the cell under the cursor, the solution.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/front_end.hpp"
#include "game/game_state.hpp"

namespace game {

// The board as a text: its level and size, the message bar's `message`, every target, the keys.
console::Speech board_words(const GameState& game, std::string_view message);
// The board's text again after the screen changed in place (a Speech::Kind::kRevised): the
// message bar's `message` and, after the targets, the `lines` the screen now shows in place of
// the keys; `role` says what now waits (a question, the way out of a game that is over).
console::Speech revised_board_words(const GameState& game, std::string_view message,
                                    const std::vector<std::string>& lines,
                                    console::Speech::Role role);

// The cell at row r, column c and its digit, with the running totals it counts in (its row's,
// its column's and, on the diagonal, the diagonal's) against their targets.
std::string cell_words(const GameState& game, int r, int c);

// The solution's digits, row by row.
std::string solution_words(const GameState& game);

}  // namespace game
