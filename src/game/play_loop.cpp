// One game: the cursor over the square, digit entry, running totals and the three ways out.
#include "game/play_loop.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/colours.hpp"
#include "console/keys.hpp"
#include "game/abort_dialog.hpp"
#include "game/board.hpp"
#include "game/end_of_game.hpp"
#include "game/game_words.hpp"
#include "game/puzzle.hpp"
#include "widgets/key_input.hpp"

namespace game {

namespace {

namespace colour = console::colour;

using console::Cursor;
using console::Key;

constexpr int kMoveHz = 700;
constexpr double kMoveTicks = 0.1;
constexpr int kEntryLowHz = 500;
constexpr int kEntryHighHz = 800;
constexpr double kEntryToneTicks = 0.5;

// A cell written since the words last went out, and the digit it held before.
struct WrittenCell {
  int row = 0;
  int column = 0;
  int before = 0;
};

// The play loop's own state: the current cell and what it held when the cursor arrived on it
// or when it was last written (the running totals move by the difference).
struct PlayState {
  int cursor_row = 1;
  int cursor_column = 1;
  int cell_before = 0;
  // Where the last arrow went round from one edge to the other, in words; empty where it did not.
  std::string wrap_words;
  // The cells written by the keys answered together so far, in the order they were first written.
  std::vector<WrittenCell> written;
};

// What the words about the square are filed under until they are said.
constexpr const char* kCellsTopic = "cells";

// Where the panel names the keys, a click on the name is the key (its line inside the box).
constexpr int kSolutionKeyRow = 17;
constexpr int kAbortKeyRow = 19;
constexpr int kPanelInteriorWidth = 19;

// One step along a row or a column, from one edge round to the other.
int wrapped(int position, int step, int n) {
  const int next = position + step;
  if (next < 1) return n;
  if (next > n) return 1;
  return next;
}

bool is_entry_key(const Key& key) {
  return key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == ' ');
}

// A click on cell (r, c) of the square: on the cell's three columns inside the frame, its digit
// in the middle. No key names a cell, so the play loop reads the click itself.
console::PointerTarget cell_target(const BoardGeometry& g, int r, int c) {
  const int middle = g.cell_screen_column(c);
  return console::click_on_area(g.cell_screen_row(r), g.cell_screen_row(r), middle - 1, middle + 1);
}

// The arrows, whatever arrives as one after the upper-casing, and a click on a cell (one move
// there, with the one tone an arrow gives). False for any other input.
bool move_cursor_by(PlayState& p, const console::Input& input, const BoardGeometry& g) {
  if (const auto* pointed = std::get_if<console::PointerEvent>(&input)) {
    for (int r = 1; r <= g.n; ++r) {
      for (int c = 1; c <= g.n; ++c) {
        if (!cell_target(g, r, c).covers(*pointed)) continue;
        p.cursor_row = r;
        p.cursor_column = c;
        p.wrap_words.clear();
        return true;
      }
    }
    return false;
  }
  const Key& key = std::get<Key>(input);
  int* position = &p.cursor_column;
  const char* along = "kolom";
  int step = +1;
  if (console::is_extended(key, console::scan::kUp) ||
      console::is_extended(key, console::scan::kDown)) {
    position = &p.cursor_row;
    along = "rij";
    step = console::is_extended(key, console::scan::kUp) ? -1 : +1;
  } else if (console::is_extended(key, console::scan::kLeft)) {
    step = -1;
  } else if (!console::is_extended(key, console::scan::kRight)) {
    return false;
  }
  const int next = wrapped(*position, step, g.n);
  p.wrap_words = next == *position + step
                     ? std::string()
                     : (next == 1 ? "Terug naar " : "Rond naar ") + std::string(along) + " " +
                           std::to_string(next) + ".";
  *position = next;
  return true;
}

int entry_value(const Key& key) {
  return key[0] == ' ' ? 0 : key[0] - '0';
}

void show_cursor_on_cell(console::Console& console, const BoardGeometry& g, const PlayState& p) {
  console.move_cursor(g.cell_screen_row(p.cursor_row), g.cell_screen_column(p.cursor_column),
                      Cursor::kShow);
}

// After every key that moves the cursor (`moved`) or changes a cell: where it is and what that
// did. Keys typed ahead are answered together: then every cell they left with another digit is
// said as it now stands, with the totals it now counts in, and the cell under the cursor last;
// what a later key of theirs undid or moved on from is not said. `written` is the cell the key
// wrote, with the digit it held before.
void say_cell(console::Console& console, const GameState& game, PlayState& p, bool moved,
              std::optional<WrittenCell> written = std::nullopt) {
  console.show_square(square_of(game, game.entry_grid, p.cursor_row, p.cursor_column));
  if (!console.change_pending(kCellsTopic)) {
    // The words before have been said: these keys start afresh.
    p.written.clear();
    if (!moved) p.wrap_words.clear();
  }
  if (written && std::none_of(p.written.begin(), p.written.end(), [&](const WrittenCell& cell) {
        return cell.row == written->row && cell.column == written->column;
      })) {
    p.written.push_back(*written);
  }
  std::vector<std::string> lines;
  for (const WrittenCell& cell : p.written) {
    const bool under_cursor = cell.row == p.cursor_row && cell.column == p.cursor_column;
    if (!under_cursor && game.entry_grid[cell.row][cell.column] != cell.before) {
      lines.push_back(cell_words(game, cell.row, cell.column));
    }
  }
  // Unseen, a jump from one edge to the other is no surprise only when said.
  if (!p.wrap_words.empty()) lines.push_back(p.wrap_words);
  lines.push_back(cell_words(game, p.cursor_row, p.cursor_column));
  console.say_changes(kCellsTopic, lines);
}

std::int16_t adjusted(std::int16_t total, int before, int value) {
  return static_cast<std::int16_t>(total - before + value);
}

// Writes the digit, moves the running totals it belongs to by the difference and redraws them.
void enter_value(console::Console& console, GameState& game, const PlayState& p, const Key& key) {
  console.tone(kEntryLowHz, kEntryToneTicks);
  console.tone(kEntryHighHz, kEntryToneTicks);
  const int value = entry_value(key);
  console.set_colour(colour::kBrightWhite, colour::kBlack);
  console.write(value > 0 ? key : " ");
  const BoardGeometry g = game.geometry();
  Grid& entry = game.entry_grid;
  const Grid& solution = game.solution_grid;
  const int r = p.cursor_row;
  const int c = p.cursor_column;
  entry[r][c] = static_cast<std::int16_t>(value);
  entry[r][0] = adjusted(entry[r][0], p.cell_before, value);
  draw_running_total(console, g.cell_screen_row(r), g.running_column(), entry[r][0],
                     solution[r][0]);
  entry[0][c] = adjusted(entry[0][c], p.cell_before, value);
  draw_running_total(console, g.running_row(), g.total_screen_column(c), entry[0][c],
                     solution[0][c]);
  if (r == c) {
    entry[0][0] = adjusted(entry[0][0], p.cell_before, value);
    draw_running_total(console, g.running_row(), g.running_column(), entry[0][0], solution[0][0]);
  }
}

}  // namespace

console::Prompt play_prompt(const BoardGeometry& g) {
  console::Prompt prompt;
  prompt.keys = {console::kEsc, console::extended_key(console::scan::kF1)};
  prompt.reading = console::Prompt::Reading::kUpperCased;
  for (int scan :
       {console::scan::kUp, console::scan::kDown, console::scan::kLeft, console::scan::kRight}) {
    prompt.keys.push_back(console::extended_key(scan));
  }
  for (char digit = '0'; digit <= '9'; ++digit) prompt.keys.push_back(Key{digit});
  prompt.keys.push_back(" ");
  for (int r = 1; r <= g.n; ++r) {
    for (int c = 1; c <= g.n; ++c) prompt.targets.push_back(cell_target(g, r, c));
  }
  const int first = kPanelColumn + 1;
  const int last = kPanelColumn + kPanelInteriorWidth;
  prompt.targets.push_back(console::click_on_area(kSolutionKeyRow, kSolutionKeyRow, first, last,
                                                  console::extended_key(console::scan::kF1)));
  prompt.targets.push_back(
      console::click_on_area(kAbortKeyRow, kAbortKeyRow, first, last, console::kEsc));
  return prompt;
}

bool square_solved(const GameState& game) {
  const Grid& entry = game.entry_grid;
  const Grid& solution = game.solution_grid;
  bool solved = entry[0][0] == solution[0][0];
  for (int k = 1; k <= game.n(); ++k) {
    solved = solved && entry[k][0] == solution[k][0] && entry[0][k] == solution[0][k];
  }
  return solved;
}

void play_loop(console::Console& console, const widgets::ColourRoles& roles, GameState& game) {
  const BoardGeometry g = game.geometry();
  blank_cells(console, g);
  const console::Prompt prompt = play_prompt(g);
  PlayState p;
  show_cursor_on_cell(console, g, p);
  say_cell(console, game, p, false);
  p.cell_before = game.entry_grid[p.cursor_row][p.cursor_column];
  for (;;) {
    // Every key the prompt does not read has had its click.
    const console::Input input = widgets::next_input(console, prompt);
    const Key* key = std::get_if<Key>(&input);
    if (key != nullptr && *key == console::kEsc) {
      if (confirm_abort(console, roles, game)) return;
      show_cursor_on_cell(console, g, p);
      say_cell(console, game, p, false);
    } else if (key != nullptr && console::is_extended(*key, console::scan::kF1)) {
      reveal_solution(console, roles, game);
      return;
    } else if (move_cursor_by(p, input, g)) {
      console.tone(kMoveHz, kMoveTicks);
      show_cursor_on_cell(console, g, p);
      say_cell(console, game, p, true);
      p.cell_before = game.entry_grid[p.cursor_row][p.cursor_column];
    } else if (key != nullptr && is_entry_key(*key)) {
      enter_value(console, game, p, *key);
      say_cell(console, game, p, false, WrittenCell{p.cursor_row, p.cursor_column, p.cell_before});
      if (square_solved(game)) {
        congratulate(console, roles, game);
        return;
      }
      console.set_colour(colour::kBrightWhite, colour::kBlack);
      show_cursor_on_cell(console, g, p);
      p.cell_before = game.entry_grid[p.cursor_row][p.cursor_column];
    }
  }
}

void run_game(console::Console& console, const widgets::ColourRoles& roles, GameState& game) {
  console.set_colour(colour::kBrightWhite, colour::kBlack);
  console.clear();
  // At the clock's tick resolution: two games started within one tick get the same puzzle.
  console.reseed(console.time_of_day());
  generate_puzzle(console, game);
  draw_board(console, roles, game);
  play_loop(console, roles, game);
  console.show_square(std::nullopt);
}

}  // namespace game
