// The screens' prompts, and the union of their keys.
#include "app/screen_keys.hpp"

#include "game/abort_dialog.hpp"
#include "game/end_of_game.hpp"
#include "game/level_menu.hpp"
#include "game/play_loop.hpp"
#include "help/instruction_pages.hpp"
#include "help/instructions.hpp"
#include "menu/main_menu.hpp"

namespace app {

std::vector<console::Prompt> the_screens_prompts() {
  // Only the play loop's targets depend on the square, and its keys do not: any square will do.
  std::vector<console::Prompt> prompts = {menu::main_menu_prompt(), game::level_menu_prompt(),
                                          game::play_prompt(game::GameState{}.geometry()),
                                          game::abort_prompt(), game::escape_prompt()};
  for (int page = 1; page <= help::kPageCount; ++page) {
    prompts.push_back(help::pager_prompt(page));
  }
  return prompts;
}

std::vector<console::Key> keys_the_screens_read() {
  std::vector<console::Key> keys;
  for (const console::Prompt& prompt : the_screens_prompts()) {
    for (const console::Key& key : prompt.keys) {
      if (!console::is_among(key, keys)) keys.push_back(key);
    }
  }
  return keys;
}

}  // namespace app
