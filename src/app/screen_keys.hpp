// Every key some screen of the program reads, from the screens' own prompts: what the page keeps
// from the browser, so that the list cannot drift from what the screens take.
#pragma once

#include <vector>

#include "console/keys.hpp"
#include "console/prompt.hpp"

namespace app {

// Every prompt a screen waits with: the main menu's, the level menu's, the play loop's, the
// abort dialog's, the end of a game's and the pager's on each of its pages, in that order.
std::vector<console::Prompt> the_screens_prompts();

// The union of their keys, each once. A key that the play loop only reads once upper-cased
// (Alt+F1 as Up) is not in it: to the browser that is its own key.
std::vector<console::Key> keys_the_screens_read();

}  // namespace app
