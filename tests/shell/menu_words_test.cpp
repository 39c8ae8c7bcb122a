// The menus in words: each menu's prompt and entries as one list, said once it waits; a
// fault's report too.
#include <gtest/gtest.h>

#include "game/level_menu.hpp"
#include "shell/error_trap.hpp"
#include "shell/main_loop.hpp"
#include "shell/main_menu.hpp"
#include "support/screen.hpp"
#include "support/words.hpp"

namespace {

using testing_support::TestConsole;
using words_support::change;
using words_support::menu;

// The expected speech in full: the prompt first, then the entries in the order of their keys. The
// tests compare it with everything the device said.
const console::Words kMainMenu = menu(
    {"Kies een mogelijkheid", "1. Sommen-raster spelen", "2. Instrukties", "9. Einde programma"});
const console::Words kLevelMenu =
    menu({"Kies het moeilijkheidsniveau", "1. Niveau 1", "2. Niveau 2", "3. Niveau 3",
          "4. Niveau 4", "5. Niveau 5", "6. Niveau 6", "7. Niveau 7", "8. Niveau 8"});

TEST(MenuWords, TheMainMenuSaysItsPromptAndEntriesBeforeItWaits) {
  TestConsole t;
  const auto roles = shell::colour_roles_for(false);
  t.device.type({"x"});  // refused: a click, and nothing said again
  t.device.type({"2"});
  EXPECT_EQ(shell::main_menu(t.console, roles), 2);
  // One element although two keys were typed: the refused x must not add a second announcement.
  EXPECT_EQ(t.device.said, (std::vector{kMainMenu}));
}

TEST(MenuWords, TheLevelMenuSaysItsPromptAndEightEntries) {
  TestConsole t;
  const auto roles = shell::colour_roles_for(false);
  game::GameState game;
  shell::ShellState state;
  t.device.type({"3"});
  game::choose_level(t.console, roles, game, state);
  EXPECT_EQ(game.level, 3);
  EXPECT_EQ(t.device.said, (std::vector{kLevelMenu}));
}

// The keys are all typed before the loop starts: 1 opens the level menu, Esc returns to the main
// menu and 9 ends the loop. The main menu is therefore expected twice, around the level menu.
TEST(MenuWords, EachMenuReplacesTheOneBeforeThroughTheMainLoop) {
  TestConsole t;
  for (const char* key : {"1", "\x1b", "9"}) t.device.type({key});
  EXPECT_FALSE(testing_support::run_until_idle([&] { shell::main_loop(t.console); }));
  EXPECT_EQ(t.device.said, (std::vector{kMainMenu, kLevelMenu, kMainMenu}));
}

TEST(MenuWords, AFaultSaysItsReport) {
  TestConsole t;
  shell::ShellState state;
  shell::install_error_trap(t.console, state);
  // The report names the line of the failing call, so set_colour must stay directly below this
  // one; a line put between them makes the expected number wrong.
  const int line = __LINE__ + 1;
  t.console.set_colour(40, 0);
  t.console.pause(0.0);
  EXPECT_EQ(t.device.said, (std::vector{change({"Fout 5 op adres " + std::to_string(line)})}));
}

}  // namespace
