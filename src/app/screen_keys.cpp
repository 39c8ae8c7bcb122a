// The union of the screens' key lists.
#include "app/screen_keys.hpp"

#include "game/abort_dialog.hpp"
#include "game/end_of_game.hpp"
#include "game/level_menu.hpp"
#include "game/play_loop.hpp"
#include "help/instructions.hpp"
#include "menu/main_menu.hpp"

namespace app {

std::vector<console::Key> keys_the_screens_read() {
  std::vector<console::Key> keys;
  // The loop goes over pointers, so the lists themselves aren't copied. Their order here sets the
  // order of the result.
  for (const std::vector<console::Key>* list :
       {&menu::main_menu_keys(), &game::level_menu_keys(), &game::play_loop_keys(),
        &game::abort_dialog_keys(), &game::end_of_game_keys(), &help::instructions_keys()}) {
    for (const console::Key& key : *list) {
      // A key found in several lists keeps the place of its first appearance; later ones are
      // skipped.
      if (!console::is_among(key, keys)) keys.push_back(key);
    }
  }
  return keys;
}

}  // namespace app
