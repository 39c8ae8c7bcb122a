// The menus in words: each menu's prompt and entries as one list, said once it waits; a
// fault's report too.
#include <gtest/gtest.h>

#include "app/error_trap.hpp"
#include "app/main_loop.hpp"
#include "game/level_menu.hpp"
#include "menu/main_menu.hpp"
#include "support/screen.hpp"
#include "support/words.hpp"

namespace {

using testing_support::TestConsole;
using words_support::change;
using words_support::menu;

// The prompt stands first here although the screen has it on row 20, below the entries. Whole
// lists are compared, so a changed word or order fails the tests.
const console::Speech kMainMenu = menu(
    {"Kies een mogelijkheid", "1. Sommen-raster spelen", "2. Instrukties", "9. Einde programma"});
const console::Speech kLevelMenu = menu(
    {"Kies het moeilijkheidsniveau", "1. Niveau 1", "2. Niveau 2", "3. Niveau 3", "4. Niveau 4",
     "5. Niveau 5", "6. Niveau 6", "7. Niveau 7", "8. Niveau 8", "Esc. Terug naar het hoofdmenu"});

// Both keys are typed before main_menu runs; it must pass over the x and return 2, with the
// one-element list ruling out a second speech.
TEST(MenuWords, TheMainMenuSaysItsPromptAndEntriesBeforeItWaits) {
  TestConsole t;
  const auto roles = widgets::colour_roles_for(false);
  t.front_end.type({"x"});  // refused: a click, and nothing said again
  t.front_end.type({"2"});
  EXPECT_EQ(menu::main_menu(t.console, roles), 2);
  EXPECT_EQ(t.front_end.said, (std::vector{kMainMenu}));
}

TEST(MenuWords, TheLevelMenuSaysItsPromptAndEightEntries) {
  TestConsole t;
  const auto roles = widgets::colour_roles_for(false);
  t.front_end.type({"3"});
  EXPECT_EQ(game::choose_level(t.console, roles), 3);
  EXPECT_EQ(t.front_end.said, (std::vector{kLevelMenu}));
}

// 1 opens the level menu, Esc (\x1b) leads back and 9 ends the loop, so the main menu is said
// twice.
TEST(MenuWords, EachMenuReplacesTheOneBeforeThroughTheMainLoop) {
  TestConsole t;
  for (const char* key : {"1", "\x1b", "9"}) t.front_end.type({key});
  EXPECT_FALSE(testing_support::run_until_idle([&] { app::main_loop(t.console); }));
  EXPECT_EQ(t.front_end.said, (std::vector{kMainMenu, kLevelMenu, kMainMenu}));
}

TEST(MenuWords, AFaultSaysItsReport) {
  TestConsole t;
  app::AppState state;
  app::install_error_trap(t.console, state);
  // The report must name the line of the set_colour call, so that call has to stay directly below;
  // even a comment between them would make the expected number wrong.
  const int line = __LINE__ + 1;
  t.console.set_colour(40, 0);
  t.console.pause(0.0);
  EXPECT_EQ(t.front_end.said, (std::vector{change({"Fout 5 op adres " + std::to_string(line)})}));
}

}  // namespace
