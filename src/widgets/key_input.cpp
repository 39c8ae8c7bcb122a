// Key click and the wait for an accepted key, written once for every menu and prompt.
#include "widgets/key_input.hpp"

namespace widgets {

namespace {
constexpr int kClickHz = 200;
constexpr double kClickTicks = 2.0;
}  // namespace

void key_click(console::Console& console) {
  console.tone(kClickHz, kClickTicks);
}

ScreenInput::ScreenInput(console::Console& console, console::Console::KeyTest reads,
                         console::PointerTargets targets)
    : console_(console),
      reads_before_(console.keys_read()),
      targets_before_(console.pointer_targets()) {
  // The previous values were copied in the initialisers above, before these calls replace them.
  console_.set_keys_read(std::move(reads));
  console_.set_pointer_targets(std::move(targets));
}

// Runs on a return and on an exception alike; nested screens must end in the reverse order of
// their start.
ScreenInput::~ScreenInput() {
  console_.set_keys_read(std::move(reads_before_));
  console_.set_pointer_targets(std::move(targets_before_));
}

console::Key wait_for_accepted_key(console::Console& console,
                                   const std::function<bool(const console::Key&)>& accepted,
                                   console::PointerTargets targets) {
  // Named, so that it lives until the function returns; the same test that judges the keys below
  // is told to the console.
  const ScreenInput in_use(console, accepted, std::move(targets));
  console.drain_keys();
  for (;;) {
    console::Key key = console.read_key();
    // An empty key is neither accepted nor refused: no click sounds and the wait goes on.
    if (key.empty()) continue;
    if (accepted(key)) return key;
    key_click(console);
  }
}

}  // namespace widgets
