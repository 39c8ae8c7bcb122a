// Key click and the waits on a prompt, written once for every screen that waits.
#include "widgets/key_input.hpp"

namespace widgets {

namespace {
constexpr int kClickHz = 200;
constexpr double kClickTicks = 2.0;
}  // namespace

void key_click(console::Console& console) {
  console.tone(kClickHz, kClickTicks);
}

console::Input next_input(console::Console& console, const console::Prompt& prompt) {
  for (;;) {
    console::Input input = console.read_input(prompt);
    const console::Key* key = std::get_if<console::Key>(&input);
    // A pointer event goes straight back to the caller; only keys are filtered here.
    if (key == nullptr) return input;
    // An empty key stands for no key, so it is dropped without a click, before the prompt is
    // asked.
    if (key->empty()) continue;
    if (prompt.reads(*key)) return prompt.as_read(*key);
    key_click(console);
  }
}

console::Key wait_for_key(console::Console& console, const console::Prompt& prompt) {
  if (prompt.words) console.say(*prompt.words);
  console.drain_keys();
  for (;;) {
    // A pointer event returned here is dropped and the wait goes on, since only a key can be the
    // answer.
    console::Input input = next_input(console, prompt);
    if (console::Key* key = std::get_if<console::Key>(&input)) return std::move(*key);
  }
}

}  // namespace widgets
