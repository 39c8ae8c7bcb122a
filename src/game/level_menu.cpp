// The level menu: eight levels drawn into the title screen, a digit 1 to 8 or Esc.
#include "game/level_menu.hpp"

#include <string>

#include "game/game_state.hpp"
#include "widgets/frame.hpp"
#include "widgets/key_input.hpp"

namespace game {

namespace {

// Draws the menu over rows of the screen already showing, waits for one accepted key and turns it
// into a level. The bounds kLowestLevel and kHighestLevel drive both the drawn entries and the
// accepted keys, so the two stay in step. Drawing also yields the click targets, which
// choose_level passes on to the wait.
constexpr int kFirstBlankRow = 11;
constexpr int kLastBlankRow = 22;
constexpr int kFirstEntryRow = 12;
constexpr int kEntryColumn = 34;
constexpr int kPromptRow = 21;
constexpr int kPromptColumn = 26;

bool is_level_menu_key(const console::Key& key) {
  return console::is_among(key, level_menu_keys());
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
    // Level 1 lands on row 12 and level 8 on row 19; a tenth level would reach the prompt's row
    // 21.
    const int row = kFirstEntryRow + level - kLowestLevel;
    console.move_cursor(row, kEntryColumn, console::Cursor::kHide);
    console.write(entry);
    words.add_line(entry);
    // The click delivers the same digit as the keyboard, so choose_level needs no separate case
    // for it.
    targets.push_back(console::click_on_text(row, kEntryColumn, entry, digit));
  }
  console.move_cursor(kPromptRow, kPromptColumn, console::Cursor::kHide);
  console.write(kPrompt);
  console.say(std::move(words));
  return targets;
}

}  // namespace

const std::vector<console::Key>& level_menu_keys() {
  static const std::vector<console::Key> keys = [] {
    std::vector<console::Key> digits;
    // Levels must stay single digits: "10" would be a two-character key, and choose_level reads
    // only the first character.
    for (int level = kLowestLevel; level <= kHighestLevel; ++level) {
      digits.push_back(std::to_string(level));
    }
    digits.push_back(console::kEsc);
    return digits;
  }();
  return keys;
}

std::optional<int> choose_level(console::Console& console, const widgets::ColourRoles& roles) {
  widgets::select_colour_role(console, roles, widgets::role::kPanel);
  widgets::blank_interior_rows(console, kFirstBlankRow, kLastBlankRow);
  console::PointerTargets targets = draw_level_menu(console);
  const console::Key key =
      widgets::wait_for_accepted_key(console, is_level_menu_key, std::move(targets));
  // Esc has to be ruled out before the subtraction, which holds for digits only: '3' - '0' is 3.
  if (key == console::kEsc) return std::nullopt;
  return key[0] - '0';
}

}  // namespace game
