// The level menu: its rows in the title screen, the digits 1 to 8, Esc, and refused keys.
#include "game/level_menu.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "menu/title_screen.hpp"
#include "support/screen.hpp"

namespace {

using console::extended_key;
using testing_support::clicks;
using testing_support::colours;
using testing_support::row_colours;
using testing_support::row_text;
using testing_support::TestConsole;

struct Menu {
  explicit Menu(bool monochrome = false)
      : t(monochrome), roles(widgets::colour_roles_for(monochrome)) {
    menu::show_title_screen(t.console, roles);
  }
  void choose() { chosen = game::choose_level(t.console, roles); }
  TestConsole t;
  widgets::ColourRoles roles;
  std::optional<int> chosen;
};

TEST(ChooseLevel, DrawsTheEightLevelsAndThePromptIntoTheTitleScreen) {
  for (bool monochrome : {false, true}) {
    Menu m(monochrome);
    const std::string title_row = row_text(m.t.console.page(), 7);
    m.t.device.type({"3"});
    m.choose();
    const auto& page = m.t.console.page();
    const int fg = 15;
    const int bg = monochrome ? 0 : 4;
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
    m.t.device.type({std::string(1, static_cast<char>('0' + level))});
    m.choose();
    EXPECT_EQ(m.chosen, level);
    EXPECT_TRUE(m.t.device.tones.empty());
  }
}

TEST(ChooseLevel, EscCancels) {
  Menu m;
  m.chosen = 6;
  m.t.device.type({"\x1b"});
  m.choose();
  EXPECT_EQ(m.chosen, std::nullopt);
  EXPECT_TRUE(m.t.device.tones.empty());
}

TEST(ChooseLevel, EveryOtherKeyClicksAndChangesNothing) {
  const console::Key refused[] = {"0",
                                  "9",
                                  "a",
                                  "J",
                                  " ",
                                  "\r",
                                  "\b",
                                  "\t",
                                  extended_key(72),
                                  extended_key(80),
                                  extended_key(59),
                                  extended_key(60),
                                  extended_key(73),
                                  extended_key(81),
                                  console::kUnknownKey,
                                  extended_key(104)};
  Menu m;
  for (const auto& key : refused) m.t.device.type({key});
  const std::string before = row_text(m.t.console.page(), 16);
  EXPECT_TRUE(testing_support::run_until_idle([&] { m.choose(); }));
  EXPECT_EQ(clicks(m.t.device), static_cast<int>(std::size(refused)));
  EXPECT_EQ(m.t.device.tones.size(), std::size(refused));
  EXPECT_EQ(m.chosen, std::nullopt);
  EXPECT_EQ(row_text(m.t.console.page(), 16, 34, 44), "5. Niveau 5");
}

TEST(ChooseLevel, KeysTypedAheadAreDrainedWithoutAClick) {
  Menu m;
  m.t.device.type_ahead({"5", "\x1b", "x"});
  m.t.device.type({"7"});
  m.choose();
  EXPECT_EQ(m.chosen, 7);
  EXPECT_TRUE(m.t.device.tones.empty());
}

// "1" and Esc in one write: the terminal still holds the Esc (is it Esc or the start of a key's
// sequence?) when the level menu drains. It is drained all the same.
TEST(ChooseLevel, AnEscTheDeviceStillHoldsIsDrainedToo) {
  Menu m;
  m.t.device.type_ahead({"x"});
  m.t.device.hold(console::kEsc);
  m.t.device.type({"7"});
  m.choose();
  EXPECT_EQ(m.chosen, 7);
  EXPECT_TRUE(m.t.device.tones.empty());
}

}  // namespace
