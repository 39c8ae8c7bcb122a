// The main menu's keys: three accepted, every other one clicks; typed-ahead keys are lost.
#include "menu/main_menu.hpp"

#include <gtest/gtest.h>

#include "menu/title_screen.hpp"
#include "support/screen.hpp"
#include "widgets/colour_roles.hpp"

namespace {

using console::extended_key;
using testing_support::clicks;
using testing_support::TestConsole;

TEST(MainMenu, AcceptedKeysReturnTheirChoiceWithoutAClick) {
  for (const char* key : {"1", "2", "9"}) {
    TestConsole t;
    const auto roles = widgets::colour_roles_for(false);
    t.device.type({key});
    EXPECT_EQ(menu::main_menu(t.console, roles), key[0] - '0');
    EXPECT_TRUE(t.device.tones.empty()) << key;
  }
}

TEST(MainMenu, EveryOtherKeyClicksOnceAndTheMenuWaitsOn) {
  const console::Key refused[] = {"0",
                                  "3",
                                  "8",
                                  "a",
                                  "J",
                                  " ",
                                  "\r",
                                  "\x1b",
                                  "\t",
                                  "\b",
                                  extended_key(59),
                                  extended_key(72),
                                  extended_key(80),
                                  extended_key(73),
                                  console::kUnknownKey,
                                  extended_key(104)};
  TestConsole t;
  const auto roles = widgets::colour_roles_for(false);
  for (const auto& key : refused) t.device.type({key});
  t.device.type({"2"});
  EXPECT_EQ(menu::main_menu(t.console, roles), 2);
  EXPECT_EQ(clicks(t.device), static_cast<int>(std::size(refused)));
  EXPECT_EQ(t.device.tones.size(), std::size(refused));
}

TEST(MainMenu, KeysTypedBeforeTheMenuIsDrawnAreDrainedSilently) {
  TestConsole t;
  const auto roles = widgets::colour_roles_for(false);
  t.device.type_ahead({"1", "x", "9"});
  t.device.type({"2"});
  EXPECT_EQ(menu::main_menu(t.console, roles), 2);
  EXPECT_TRUE(t.device.tones.empty());
}

TEST(MainMenu, WithoutAKeyTheMenuWaitsForever) {
  TestConsole t;
  const auto roles = widgets::colour_roles_for(false);
  EXPECT_TRUE(testing_support::run_until_idle([&] { menu::main_menu(t.console, roles); }));
  EXPECT_TRUE(t.device.tones.empty());
}

}  // namespace
