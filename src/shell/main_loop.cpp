// Start-up and the main loop: title screen, main menu, the chosen activity, again.
#include "shell/main_loop.hpp"

#include "console/colours.hpp"
#include "game/game_state.hpp"
#include "game/level_menu.hpp"
#include "game/play_loop.hpp"
#include "help/instructions.hpp"
#include "shell/error_trap.hpp"
#include "shell/key_input.hpp"
#include "shell/main_menu.hpp"
#include "shell/shell_state.hpp"
#include "shell/title_screen.hpp"

namespace shell {

namespace {

using console::colour::kBlack;
using console::colour::kLightGrey;
constexpr int kChoicePlay = 1;
constexpr int kChoiceInstructions = 2;
}  // namespace

ColourRoles start_up(console::Console& console) {
  // The console opens in 80 x 25 text mode with row 25 free and F1-F10 as extended keys.
  console.set_colour(kBlack, kBlack);
  console.clear();
  drain_keyboard(console);
  // The display probe: an invisible "H" read back from the page and from the monochrome page.
  console.move_cursor(1, 1, console::Cursor::kHide);
  console.write("H");
  console.end_line();
  const bool monochrome = console.character_at(1, 1) == console.peek_mono_page();
  ColourRoles roles = colour_roles_for(monochrome);
  console.set_colour(kLightGrey, kBlack);
  console.clear();
  console.reseed(console.time_of_day());
  return roles;
}

void main_loop(console::Console& console) {
  const ColourRoles roles = start_up(console);
  ShellState state;
  game::GameState game;
  install_error_trap(console, state);
  show_title_screen(console, roles);
  while (state.quit_requested == 0) {
    state.menu_choice = static_cast<std::int16_t>(main_menu(console, roles));
    if (state.menu_choice == kChoicePlay) {
      state.level_cancelled = 0;
      game::choose_level(console, roles, game, state);
      if (state.level_cancelled == 0) game::run_game(console, roles, game);
      show_title_screen(console, roles);
    } else if (state.menu_choice == kChoiceInstructions) {
      help::show_instructions(console, roles);
      show_title_screen(console, roles);
    } else {
      state.quit_requested = 1;
    }
  }
  console.set_colour(kLightGrey, kBlack);
  console.clear();
  console.close_console();
}

}  // namespace shell
