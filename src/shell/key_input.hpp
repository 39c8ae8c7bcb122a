// How every screen reads keys: the key click for a refused key, and menu key polling.
#pragma once

#include <functional>

#include "console/console.hpp"

namespace shell {

// A queued 200 Hz tone of 2 clock ticks; returns at once.
void key_click(console::Console& console);

// Reads keys without waiting and throws them away until none is waiting.
void drain_keyboard(console::Console& console);

// Menu key polling: drain the keyboard, then poll without waiting; every non-empty key that
// `accepted` refuses sounds the key click and is discarded. Returns the first accepted key.
// Meanwhile pointing at one of `targets` is its key, as though typed.
console::Key poll_menu_key(console::Console& console,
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

}  // namespace shell
