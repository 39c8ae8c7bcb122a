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

console::Key wait_for_accepted_key(console::Console& console,
                                   const std::function<bool(const console::Key&)>& accepted) {
  console.drain_keys();
  for (;;) {
    console::Key key = console.read_key();
    if (key.empty()) continue;
    if (accepted(key)) return key;
    key_click(console);
  }
}

}  // namespace widgets
