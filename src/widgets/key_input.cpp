// Key click, keyboard drain and menu key polling, written once for every menu and prompt.
#include "widgets/key_input.hpp"

namespace widgets {

namespace {
constexpr int kClickHz = 200;
constexpr double kClickTicks = 2.0;
}  // namespace

void key_click(console::Console& console) {
  console.tone(kClickHz, kClickTicks);
}

void drain_keyboard(console::Console& console) {
  console.drain_keys();
}

console::Key poll_menu_key(console::Console& console,
                           const std::function<bool(const console::Key&)>& accepted) {
  drain_keyboard(console);
  for (;;) {
    console::Key key = console.read_key();
    if (key.empty()) continue;
    if (accepted(key)) return key;
    key_click(console);
  }
}

}  // namespace widgets
