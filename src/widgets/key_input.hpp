// How every screen reads keys: the key click for a refused key, and waiting for an accepted key.
#pragma once

#include <functional>

#include "console/console.hpp"

namespace widgets {

// A queued 200 Hz tone of 2 clock ticks; returns at once.
void key_click(console::Console& console);

// Throws away the keys typed ahead (waiting at most the short delay that tells a held Esc from
// the start of a key's sequence), then waits for a key that `accepted` takes; every other key
// sounds the key click and is discarded. Returns the first accepted key.
console::Key wait_for_accepted_key(console::Console& console,
                                   const std::function<bool(const console::Key&)>& accepted);

}  // namespace widgets
