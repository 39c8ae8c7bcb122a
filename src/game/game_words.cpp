// What the game says: sentences made from the puzzle's own numbers, never from the screen.
#include "game/game_words.hpp"

#include "shell/plain_words.hpp"

namespace game {

namespace {

constexpr const char* kKeys =
    "Pijltjestoetsen: de cursor verplaatsen. 1 tot 9: een cijfer in het vak zetten. "
    "0 of spatie: het vak leegmaken. F1: een oplossing tonen, het spel eindigt. "
    "Esc: het spel afbreken.";

std::string number(int value) {
  return std::to_string(value);
}

// "rij 2: 15", "kolom 1: 9": each line's target, for the list of targets.
std::string targets_of(const GameState& game, const char* line_name, bool rows) {
  std::string out;
  for (int k = 1; k <= game.n(); ++k) {
    if (k > 1) out += ", ";
    const int target = rows ? game.solution_grid[k][0] : game.solution_grid[0][k];
    out += std::string(line_name) + " " + number(k) + ": " + number(target);
  }
  return out;
}

// "Rij 2: 12 van 15.": a running total against its target.
std::string total_words(const std::string& line, int running_total, int target) {
  return line + ": " + number(running_total) + " van " + number(target) + ".";
}

}  // namespace

console::Words board_words(const GameState& game, std::string_view message) {
  const std::string size = number(game.n());
  return console::Words{console::Words::Kind::kText,
                        {
                            "Niveau " + number(game.level) + ": een vierkant van " + size +
                                " bij " + size + " vakken",
                            shell::plain_words(message),
                            "Gevraagde totalen: " + targets_of(game, "rij", true) + "; " +
                                targets_of(game, "kolom", false) +
                                "; diagonaal: " + number(game.solution_grid[0][0]) + ".",
                            kKeys,
                        }};
}

std::string cell_words(const GameState& game, int r, int c) {
  const Grid& entry = game.entry_grid;
  const Grid& solution = game.solution_grid;
  const int digit = entry[r][c];
  std::string out = "Rij " + number(r) + ", kolom " + number(c) + ": " +
                    (digit > 0 ? number(digit) : std::string("leeg")) + ". ";
  out += total_words("Rij " + number(r), entry[r][0], solution[r][0]);
  out += " " + total_words("Kolom " + number(c), entry[0][c], solution[0][c]);
  if (r == c) out += " " + total_words("Diagonaal", entry[0][0], solution[0][0]);
  return out;
}

std::string solution_words(const GameState& game) {
  std::string out;
  for (int r = 1; r <= game.n(); ++r) {
    if (r > 1) out += " ";
    out += "Rij " + number(r) + ":";
    for (int c = 1; c <= game.n(); ++c) {
      out += " " + number(game.solution_grid[r][c]) + (c < game.n() ? "," : ".");
    }
  }
  return out;
}

}  // namespace game
