// How every screen reads keys: the key click for a refused key, and the waits on a prompt.
#pragma once

#include "console/console.hpp"
#include "console/prompt.hpp"

namespace widgets {

// A queued 200 Hz tone of 2 clock ticks; returns at once.
void key_click(console::Console& console);

// The wait of every menu, dialog and prompt: says the prompt's words, throws away the keys typed
// ahead (waiting at most the short delay that tells a held Esc from the start of a key's
// sequence), then waits for a key the prompt reads; every other key sounds the key click and is
// discarded. Pointing at one of the prompt's targets is its key, as though typed. Returns the
// first key read, as the prompt reads it.
console::Key wait_for_key(console::Console& console, const console::Prompt& prompt);

// The same wait without the words and the draining, for a screen that reads one key after
// another (the play loop): the next key the prompt reads, as it reads it, or a pointer event on
// one of its targets that has no key of its own.
console::Input next_input(console::Console& console, const console::Prompt& prompt);

}  // namespace widgets
