// The main menu: three entries and a prompt; only 1, 2 and 9 are accepted, typed or clicked.
#include "menu/main_menu.hpp"

#include "widgets/frame.hpp"
#include "widgets/key_input.hpp"

namespace menu {

namespace {

struct Line {
  int row, column;
  const char* text;
  bool choice;  // a line that starts with its digit: the key it stands for, which a click types
};

constexpr Line kMenu[] = {{15, 29, "1. Sommen-raster spelen", true},
                          {16, 29, "2. Instrukties", true},
                          {17, 29, "9. Einde programma", true},
                          {20, 30, "Kies een mogelijkheid", false}};
constexpr int kEntries = 3;  // the lines before the prompt

}  // namespace

console::Prompt main_menu_prompt() {
  console::Prompt prompt;
  for (const Line& line : kMenu) {
    if (!line.choice) continue;
    const console::Key digit(1, line.text[0]);
    prompt.keys.push_back(digit);
    prompt.targets.push_back(console::click_on_text(line.row, line.column, line.text, digit));
  }
  console::Speech words{console::Speech::Kind::kMenu, {}, console::Speech::Role::kMenu};
  words.add_line(kMenu[kEntries].text);
  for (int k = 0; k < kEntries; ++k) words.add_line(kMenu[k].text);
  prompt.words = std::move(words);
  return prompt;
}

int main_menu(console::Console& console, const widgets::ColourRoles& roles) {
  widgets::select_colour_role(console, roles, widgets::role::kPanel);
  widgets::blank_interior_rows(console, 10, widgets::kInteriorBottom);
  for (const Line& line : kMenu) {
    console.move_cursor(line.row, line.column, console::Cursor::kHide);
    console.write(line.text);
  }
  const console::Key key = widgets::wait_for_key(console, main_menu_prompt());
  return key[0] - '0';
}

}  // namespace menu
