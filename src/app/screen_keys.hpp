// Every key some screen of the program reads, from the screens' own lists: what the page keeps
// from the browser, so that the list cannot drift from what the screens take.
#pragma once

#include <vector>

#include "console/keys.hpp"

namespace app {

// The union of the main menu's, the level menu's, the play loop's, the abort dialog's, the end
// of a game's and the pager's keys, each once, in that order. A key that the play loop only
// reads once upper-cased (Alt+F1 as Up) is not in it: to the browser that is its own key.
std::vector<console::Key> keys_the_screens_read();

}  // namespace app
