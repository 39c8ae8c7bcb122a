// The level menu: eight levels drawn into the title screen, a digit 1 to 8 or Esc.
#include "game/level_menu.hpp"

#include <string>

#include "shell/key_input.hpp"
#include "shell/title_screen.hpp"

namespace game {

namespace {

constexpr int kFirstBlankRow = 11;
constexpr int kLastBlankRow = 22;
constexpr int kFirstEntryRow = 12;
constexpr int kEntryColumn = 34;
constexpr int kPromptRow = 21;
constexpr int kPromptColumn = 26;

bool is_level_key(const console::Key& key) {
  return key.size() == 1 && key[0] >= '0' + kLowestLevel && key[0] <= '0' + kHighestLevel;
}

constexpr const char* kPrompt = "Kies het moeilijkheidsniveau";

// Draws the menu; a click on a level's line is its digit.
console::PointerTargets draw_level_menu(console::Console& console) {
  console::PointerTargets targets;
  console::Words words{console::Words::Kind::kMenu, {}};
  words.add_line(kPrompt);
  for (int level = kLowestLevel; level <= kHighestLevel; ++level) {
    const std::string digit = std::to_string(level);
    const std::string entry = digit + ". Niveau " + digit;
    const int row = kFirstEntryRow + level - kLowestLevel;
    console.move_cursor(row, kEntryColumn, console::Cursor::kHide);
    console.write(entry);
    words.add_line(entry);
    targets.push_back(console::click_on_text(row, kEntryColumn, entry, digit));
  }
  console.move_cursor(kPromptRow, kPromptColumn, console::Cursor::kHide);
  console.write(kPrompt);
  console.say(std::move(words));
  return targets;
}

}  // namespace

void choose_level(console::Console& console, const shell::ColourRoles& roles, GameState& game,
                  shell::ShellState& state) {
  shell::select_colour_role(console, roles, shell::role::kPanel);
  shell::blank_interior_rows(console, kFirstBlankRow, kLastBlankRow);
  console::PointerTargets targets = draw_level_menu(console);
  const console::Key key = shell::poll_menu_key(
      console, [](const console::Key& k) { return k == console::kEsc || is_level_key(k); },
      std::move(targets));
  if (key == console::kEsc) {
    state.level_cancelled = 1;
    return;
  }
  game.level = static_cast<std::int16_t>(key[0] - '0');
}

}  // namespace game
