// What the game says: sentences made from the puzzle's own numbers, never from the screen.
#include "game/game_words.hpp"

#include "widgets/plain_words.hpp"

namespace game {

namespace {

using widgets::Sentence;

// Spoken only through board_words; a revised board passes its own lines in place of these.
constexpr const char* kKeys =
    "Pijltjestoetsen: de cursor verplaatsen. 1 tot 9: een cijfer in het vak zetten. "
    "0 of spatie: het vak leegmaken. F1: een oplossing tonen, het spel eindigt. "
    "Esc: het spel afbreken.";

// "rij 1: 15, rij 2: 20": each row's (or column's) target.
void add_targets(Sentence& out, const GameState& game, const char* line_name, bool rows) {
  for (int k = 1; k <= game.n(); ++k) {
    // Row targets stand in column 0 and column targets in row 0, which is why k starts at 1: (0,
    // 0) is the diagonal's.
    const int target = rows ? game.solution_grid[k][0] : game.solution_grid[0][k];
    out << (k > 1 ? ", " : "") << line_name << " " << k << ": " << target;
  }
}

// " Rij 2: 12 van 15.": a running total against its target.
void add_total(Sentence& out, const char* line_name, int line, int running_total, int target) {
  out << " " << line_name;
  if (line > 0) out << " " << line;
  out << ": " << running_total << " van " << target << ".";
}

// The board's heading, message and targets, then `lines`.
console::Speech board(const GameState& game, std::string_view message,
                      const std::vector<std::string>& lines, console::Speech::Kind kind,
                      console::Speech::Role role) {
  // Newlines separate the heading, the message, the targets and each of the closing lines.
  Sentence text;
  text << "Niveau " << game.level << ": een vierkant van " << game.n() << " bij " << game.n()
       << " vakken\n"
       << widgets::plain_words(message) << "\nGevraagde totalen: ";
  add_targets(text, game, "rij", true);
  text << "; ";
  add_targets(text, game, "kolom", false);
  text << "; diagonaal: " << game.solution_grid[0][0] << ".\n";
  for (const std::string& line : lines) text << line << "\n";
  return console::Speech{kind, text.text(), role};
}

}  // namespace

console::Speech board_words(const GameState& game, std::string_view message) {
  return board(game, message, {kKeys}, console::Speech::Kind::kText, console::Speech::Role::kBoard);
}

console::Speech revised_board_words(const GameState& game, std::string_view message,
                                    const std::vector<std::string>& lines,
                                    console::Speech::Role role) {
  return board(game, message, lines, console::Speech::Kind::kRevised, role);
}

// Reads the running totals stored in row 0 and column 0 of entry_grid and does not add up the
// cells, so call it only after enter_value has updated them.
std::string cell_words(const GameState& game, int r, int c) {
  const Grid& entry = game.entry_grid;
  const Grid& solution = game.solution_grid;
  Sentence text;
  text << "Rij " << r << ", kolom " << c << ": ";
  // 0 marks an empty cell, whether it was never filled or was cleared with 0 or space.
  if (entry[r][c] > 0) {
    text << entry[r][c] << ".";
  } else {
    text << "leeg.";
  }
  add_total(text, "Rij", r, entry[r][0], solution[r][0]);
  add_total(text, "Kolom", c, entry[0][c], solution[0][c]);
  // Only cells with equal row and column count towards the diagonal, so cell (2, 2) gets three
  // totals and cell (2, 3) two.
  if (r == c) add_total(text, "Diagonaal", 0, entry[0][0], solution[0][0]);
  return text.text();
}

// Takes the digits from solution_grid whatever the player entered. A square with 3 and 7 above 5
// and 1 gives "Rij 1: 3, 7. Rij 2: 5, 1."
std::string solution_words(const GameState& game) {
  Sentence text;
  for (int r = 1; r <= game.n(); ++r) {
    text << (r > 1 ? " " : "") << "Rij " << r << ":";
    for (int c = 1; c <= game.n(); ++c) {
      text << " " << game.solution_grid[r][c] << (c < game.n() ? "," : ".");
    }
  }
  return text.text();
}

}  // namespace game
