// How every screen reads keys: the key click for a refused key, and waiting for an accepted key.
#pragma once

#include <functional>

#include "console/console.hpp"

namespace widgets {

// A queued 200 Hz tone of 2 clock ticks; returns at once.
void key_click(console::Console& console);

// Throws away the keys typed ahead (waiting at most the short delay that tells a held Esc from
// the start of a key's sequence), then waits for a key that `accepted` takes; every other key
// sounds the key click and is discarded. Returns the first accepted key. Meanwhile pointing at
// one of `targets` is its key, as though typed.
console::Key wait_for_accepted_key(console::Console& console,
                                   const std::function<bool(const console::Key&)>& accepted,
                                   console::PointerTargets targets = {});

// What a screen takes while it waits, its keys and its pointer targets, told to the console;
// those of the screen beneath it (the board under the abort dialog) come back when it is done.
class ScreenInput {
 public:
  ScreenInput(console::Console& console, console::Console::KeyTest reads,
              console::PointerTargets targets);
  ~ScreenInput();
  ScreenInput(const ScreenInput&) = delete;
  ScreenInput& operator=(const ScreenInput&) = delete;

 private:
  console::Console& console_;
  console::Console::KeyTest reads_before_;
  console::PointerTargets targets_before_;
};

}  // namespace widgets
