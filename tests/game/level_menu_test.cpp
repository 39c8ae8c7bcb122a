// The level menu: its rows in the title screen, the digits 1 to 8, Esc, and refused keys.
#include "game/level_menu.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "menu/title_screen.hpp"
#include "support/screen.hpp"

namespace {

using testing_support::colours;
using testing_support::row_colours;
using testing_support::row_text;
using testing_support::TestConsole;

// The title screen has to be on the page before choose() runs, since the menu is drawn into its
// frame. The console is declared ahead of the roles and set up first, so the constructor body can
// use both.
struct Menu {
  explicit Menu(bool monochrome = false)
      : t(monochrome), roles(widgets::colour_roles_for(monochrome)) {
    menu::show_title_screen(t.console, roles);
  }
  // The tests queue their key before this call. The result replaces whatever chosen held.
  void choose() { chosen = game::choose_level(t.console, roles); }
  TestConsole t;
  widgets::ColourRoles roles;
  std::optional<int> chosen;
};

TEST(ChooseLevel, DrawsTheEightLevelsAndThePromptIntoTheTitleScreen) {
  for (bool monochrome : {false, true}) {
    Menu m(monochrome);
    // Taken before the menu is drawn, so that the comparison at the end shows the menu left this
    // row alone.
    const std::string title_row = row_text(m.t.console.page(), 7);
    m.t.front_end.type({"3"});
    m.choose();
    const auto& page = m.t.console.page();
    const int fg = 15;
    const int bg = monochrome ? 0 : 4;
    // The area is columns 5 to 75, 71 wide, so a text at screen column x starts at index x - 5.
    // Row 14 gives the digit 14 - 11 = 3 and "3. Niveau 3" from column 34. Rows without a text
    // must be blank in the menu's colours.
    for (int row = 11; row <= 22; ++row) {
      std::string expected(71, ' ');
      if (row >= 12 && row <= 19) {
        const std::string digit(1, static_cast<char>('0' + row - 11));
        expected.replace(34 - 5, 11, digit + ". Niveau " + digit);
      }
      if (row == 21) expected.replace(26 - 5, 28, "Kies het moeilijkheidsniveau");
      EXPECT_EQ(row_text(page, row, 5, 75), expected) << "row " << row;
      EXPECT_EQ(row_colours(page, row, 5, 75), colours(fg, bg, 71)) << "row " << row;
      EXPECT_EQ(row_text(page, row, 1, 4), "░░░║");  // the frame stays
    }
    EXPECT_EQ(row_text(page, 7), title_row);  // the block letters stay
    EXPECT_FALSE(page.cursor_visible);
    EXPECT_EQ(page.attr, console::make_attribute(fg, bg));
  }
}

TEST(ChooseLevel, EachDigitOneToEightSetsTheLevelWithoutAClick) {
  for (int level = 1; level <= 8; ++level) {
    Menu m;
    m.t.front_end.type({std::string(1, static_cast<char>('0' + level))});
    m.choose();
    EXPECT_EQ(m.chosen, level);
    EXPECT_TRUE(m.t.front_end.tones.empty());
  }
}

TEST(ChooseLevel, EscCancels) {
  Menu m;
  // A new Menu already holds no level. Starting from 6 makes the empty result prove that Esc
  // cleared it.
  m.chosen = 6;
  m.t.front_end.type({"\x1b"});
  m.choose();
  EXPECT_EQ(m.chosen, std::nullopt);
  EXPECT_TRUE(m.t.front_end.tones.empty());
}

}  // namespace
