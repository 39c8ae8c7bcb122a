// Pointer events through the console: read through the prompt of the screen that waits, as the
// key of the first target that covers them or, on a target without a key, as themselves;
// dropped where none does, never a key of their own, and in their place among the keys.
#include "console/pointer.hpp"

#include <gtest/gtest.h>

#include "support/screen.hpp"

namespace {

using console::Gesture;
using console::Input;
using console::Key;
using console::PointerEvent;

// The next input read for `prompt`, however many empty polls come first (the first one answers
// at once).
Input next_input(console::Console& console, const console::Prompt& prompt) {
  Input input;
  while (console::is_nothing(input)) input = console.read_input(prompt);
  return input;
}

console::Prompt targets_prompt() {
  console::Prompt prompt;
  prompt.targets = {
      console::click_on_text(15, 29, "1. Spelen", "1"),
      console::click_on_area(3, 4, 60, 62),  // no key: the event itself
      console::click_on_area(1, 25, 1, 40, "L"),
      console::wheel(Gesture::kWheelDown, "W"),
  };
  return prompt;
}

TEST(Pointer, AnEventIsWhatTheFirstTargetThatCoversItMakesIt) {
  testing_support::TestConsole t;
  const console::Prompt prompt = targets_prompt();
  struct Case {
    PointerEvent event;
    std::optional<Input> want;  // none: dropped
  };
  const Case cases[] = {
      {{Gesture::kClick, 15, 29}, Key{"1"}},
      {{Gesture::kClick, 15, 37}, Key{"1"}},  // the text's last cell
      {{Gesture::kClick, 15, 38}, Key{"L"}},  // just past it: the area behind
      {{Gesture::kClick, 25, 40}, Key{"L"}},
      {{Gesture::kWheelDown, 3, 70}, Key{"W"}},
      {{Gesture::kClick, 4, 62}, PointerEvent{Gesture::kClick, 4, 62}},
      {{Gesture::kWheelDown, 4, 61}, Key{"W"}},     // the keyless target takes clicks alone
      {{Gesture::kClick, 12, 41}, std::nullopt},    // no target: dropped
      {{Gesture::kWheelUp, 15, 30}, std::nullopt},  // the gesture counts too
  };
  for (const Case& c : cases) {
    t.front_end.type({c.event, "x"});
    const Input first = next_input(t.console, prompt);
    if (!c.want) {
      EXPECT_EQ(first, Input(Key{"x"})) << "dropped: the next key comes";
    } else {
      EXPECT_EQ(first, *c.want);
      EXPECT_EQ(next_input(t.console, prompt), Input(Key{"x"}));
    }
  }
  EXPECT_TRUE(t.front_end.tones.empty());
}

TEST(Pointer, EventsAreReadInTheirPlaceAmongTheKeys) {
  testing_support::TestConsole t;
  const console::Prompt prompt = targets_prompt();
  t.front_end.type({"a", PointerEvent{Gesture::kClick, 15, 30}, "b",
                    PointerEvent{Gesture::kClick, 3, 60}, PointerEvent{Gesture::kClick, 12, 41},
                    "c"});
  const std::vector<Input> want = {Key{"a"}, Key{"1"}, Key{"b"},
                                   PointerEvent{Gesture::kClick, 3, 60}, Key{"c"}};
  for (const Input& input : want) EXPECT_EQ(next_input(t.console, prompt), input);
  // A key is a key, whatever its bytes: the way a click once travelled among them, character 0,
  // a mark, the gesture and the cell, is no click.
  const Key marked{'\0', '\xFF', '\x01', '\x0F', '\x1D'};
  t.front_end.type({marked});
  EXPECT_EQ(next_input(t.console, prompt), Input(marked));
}

TEST(Pointer, WithoutTargetsPointingIsNeverAKey) {
  testing_support::TestConsole t;
  t.front_end.type({PointerEvent{Gesture::kClick, 1, 1}, PointerEvent{Gesture::kWheelUp, 25, 80}});
  t.front_end.type({"9"});
  Key key;
  while (key.empty()) key = t.console.read_key();
  EXPECT_EQ(key, "9");
  // Nor through a prompt without targets.
  t.front_end.type({PointerEvent{Gesture::kClick, 1, 1}, "8"});
  EXPECT_EQ(next_input(t.console, console::Prompt{}), Input(Key{"8"}));
}

}  // namespace
