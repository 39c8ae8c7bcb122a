// The main menu's keys: the three accepted return their choice; without a key it waits.
#include "menu/main_menu.hpp"

#include <gtest/gtest.h>

#include "support/screen.hpp"
#include "widgets/colour_roles.hpp"

namespace {

using testing_support::clicks;
using testing_support::TestConsole;

TEST(MainMenu, AcceptedKeysReturnTheirChoiceWithoutAClick) {
  for (const char* key : {"1", "2", "9"}) {
    TestConsole t;
    const auto roles = widgets::colour_roles_for(false);
    t.front_end.type({key});
    EXPECT_EQ(menu::main_menu(t.console, roles), key[0] - '0');
    EXPECT_TRUE(t.front_end.tones.empty()) << key;
  }
}

TEST(MainMenu, WithoutAKeyTheMenuWaitsForever) {
  TestConsole t;
  const auto roles = widgets::colour_roles_for(false);
  EXPECT_TRUE(testing_support::run_until_idle([&] { menu::main_menu(t.console, roles); }));
  EXPECT_TRUE(t.front_end.tones.empty());
}

}  // namespace
