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

constexpr const char* kPrompt = "Kies het moeilijkheidsniveau";
// Not on the screen, where the way back goes unsaid, but needed by whoever does not see it.
constexpr const char* kEscWords = "Esc. Terug naar het hoofdmenu";

std::string entry_text(int level) {
  const std::string digit = std::to_string(level);
  return digit + ". Niveau " + digit;
}

int entry_row(int level) {
  return kFirstEntryRow + level - kLowestLevel;
}

void draw_level_menu(console::Console& console) {
  for (int level = kLowestLevel; level <= kHighestLevel; ++level) {
    console.move_cursor(entry_row(level), kEntryColumn, console::Cursor::kHide);
    console.write(entry_text(level));
  }
  console.move_cursor(kPromptRow, kPromptColumn, console::Cursor::kHide);
  console.write(kPrompt);
}

}  // namespace

console::Prompt level_menu_prompt() {
  console::Prompt prompt;
  console::Speech words{console::Speech::Kind::kMenu, {}, console::Speech::Role::kMenu};
  words.add_line(kPrompt);
  for (int level = kLowestLevel; level <= kHighestLevel; ++level) {
    const console::Key digit = std::to_string(level);
    prompt.keys.push_back(digit);
    // A click on a level's line is its digit.
    prompt.targets.push_back(
        console::click_on_text(entry_row(level), kEntryColumn, entry_text(level), digit));
    words.add_line(entry_text(level));
  }
  prompt.keys.push_back(console::kEsc);
  words.add_line(kEscWords);
  prompt.words = std::move(words);
  return prompt;
}

std::optional<int> choose_level(console::Console& console, const widgets::ColourRoles& roles) {
  widgets::select_colour_role(console, roles, widgets::role::kPanel);
  widgets::blank_interior_rows(console, kFirstBlankRow, kLastBlankRow);
  draw_level_menu(console);
  const console::Key key = widgets::wait_for_key(console, level_menu_prompt());
  if (key == console::kEsc) return std::nullopt;
  return key[0] - '0';
}

}  // namespace game
