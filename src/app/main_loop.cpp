// Start-up and the main loop: title screen, main menu, the chosen activity, again.
#include "app/main_loop.hpp"

#include <optional>

#include "app/app_state.hpp"
#include "app/error_trap.hpp"
#include "console/colours.hpp"
#include "game/game_state.hpp"
#include "game/level_menu.hpp"
#include "game/play_loop.hpp"
#include "help/instructions.hpp"
#include "menu/main_menu.hpp"
#include "menu/title_screen.hpp"

namespace app {

namespace {

using console::colour::kBlack;
using console::colour::kLightGrey;
constexpr int kChoicePlay = 1;
constexpr int kChoiceInstructions = 2;
}  // namespace

widgets::ColourRoles start_up(console::Console& console) {
  // The console opens in 80 x 25 text mode with row 25 free and F1-F10 as extended keys.
  console.set_colour(kBlack, kBlack);
  console.clear();
  console.drain_keys();
  // The display probe: an invisible "H" read back from the page and from the monochrome page.
  console.move_cursor(1, 1, console::Cursor::kHide);
  console.write("H");
  console.end_line();
  const bool monochrome = console.character_at(1, 1) == console.peek_mono_page();
  widgets::ColourRoles roles = widgets::colour_roles_for(monochrome);
  console.set_colour(kLightGrey, kBlack);
  console.clear();
  console.reseed(console.time_of_day());
  return roles;
}

void main_loop(console::Console& console) {
  const widgets::ColourRoles roles = start_up(console);
  AppState state;
  game::GameState game;
  install_error_trap(console, state);
  menu::show_title_screen(console, roles);
  while (state.quit_requested == 0) {
    const int choice = menu::main_menu(console, roles);
    if (choice == kChoicePlay) {
      if (const std::optional<int> level = game::choose_level(console, roles)) {
        game.level = static_cast<std::int16_t>(*level);
        game::run_game(console, roles, game);
      }
      menu::show_title_screen(console, roles);
    } else if (choice == kChoiceInstructions) {
      help::show_instructions(console, roles);
      menu::show_title_screen(console, roles);
    } else {
      state.quit_requested = 1;
    }
  }
  console.set_colour(kLightGrey, kBlack);
  console.clear();
  console.close_console();
}

}  // namespace app
