// The main menu: three entries and a prompt; only 1, 2 and 9 are accepted, typed or clicked.
#include "menu/main_menu.hpp"

#include "widgets/frame.hpp"
#include "widgets/key_input.hpp"

namespace menu {

namespace {

struct Line {
  int row, column;
  const char* text;
  bool choice;  // a line that starts with its digit, which a click on it types
};

constexpr Line kMenu[] = {{15, 29, "1. Sommen-raster spelen", true},
                          {16, 29, "2. Instrukties", true},
                          {17, 29, "9. Einde programma", true},
                          {20, 30, "Kies een mogelijkheid", false}};
constexpr int kEntries = 3;  // the lines before the prompt

bool is_menu_choice(const console::Key& key) {
  return console::is_among(key, main_menu_keys());
}

}  // namespace

const std::vector<console::Key>& main_menu_keys() {
  static const std::vector<console::Key> keys = {"1", "2", "9"};
  return keys;
}

int main_menu(console::Console& console, const widgets::ColourRoles& roles) {
  widgets::select_colour_role(console, roles, widgets::role::kPanel);
  widgets::blank_interior_rows(console, 10, widgets::kInteriorBottom);
  console::PointerTargets targets;
  for (const Line& line : kMenu) {
    console.move_cursor(line.row, line.column, console::Cursor::kHide);
    console.write(line.text);
    if (line.choice) {
      targets.push_back(
          console::click_on_text(line.row, line.column, line.text, console::Key(1, line.text[0])));
    }
  }
  console::Words words{console::Words::Kind::kMenu, {}};
  words.add_line(kMenu[kEntries].text);
  for (int k = 0; k < kEntries; ++k) words.add_line(kMenu[k].text);
  console.say(std::move(words));
  const console::Key key =
      widgets::wait_for_accepted_key(console, is_menu_choice, std::move(targets));
  return key[0] - '0';
}

}  // namespace menu
