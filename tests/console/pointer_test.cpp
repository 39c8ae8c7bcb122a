// Pointer events through the console: read as the key of the first target that covers them,
// dropped where none does, and never a key of their own.
#include "console/pointer.hpp"

#include <gtest/gtest.h>

#include "support/screen.hpp"

namespace {

using console::Gesture;
using console::Key;
using console::pointer_key;

// The next key read, however many empty polls come first (the first one answers at once).
Key next_key(console::Console& console) {
  Key key;
  while (key.empty()) key = console.read_key();
  return key;
}

TEST(Pointer, AnEventIsTheKeyOfTheFirstTargetThatCoversIt) {
  testing_support::TestConsole t;
  t.console.set_pointer_targets({
      console::click_on_text(15, 29, "1. Spelen", "1"),
      console::click_on_area(1, 25, 1, 40, "L"),
      console::wheel(Gesture::kWheelDown, "W"),
  });
  struct Case {
    Key event, want;
  };
  const Case cases[] = {
      {pointer_key(Gesture::kClick, 15, 29), "1"},
      {pointer_key(Gesture::kClick, 15, 37), "1"},  // the text's last cell
      {pointer_key(Gesture::kClick, 15, 38), "L"},  // just past it: the area behind
      {pointer_key(Gesture::kClick, 25, 40), "L"},
      {pointer_key(Gesture::kWheelDown, 3, 70), "W"},
      {pointer_key(Gesture::kClick, 12, 41), ""},    // no target: dropped
      {pointer_key(Gesture::kWheelUp, 15, 30), ""},  // the gesture counts too
  };
  for (const Case& c : cases) {
    t.device.type({c.event, "x"});
    const Key first = next_key(t.console);
    if (c.want.empty()) {
      EXPECT_EQ(first, "x") << "dropped: the next key comes";
    } else {
      EXPECT_EQ(first, c.want);
      EXPECT_EQ(next_key(t.console), "x");
    }
  }
  EXPECT_TRUE(t.device.tones.empty());
}

TEST(Pointer, WithoutTargetsPointingIsNeverAKey) {
  testing_support::TestConsole t;
  t.device.type({pointer_key(Gesture::kClick, 1, 1), pointer_key(Gesture::kWheelUp, 25, 80)});
  t.device.type({"9"});
  EXPECT_EQ(next_key(t.console), "9");
}

TEST(Pointer, AnEventIsToldApartFromEveryKey) {
  const auto event = console::pointer_event_of(pointer_key(Gesture::kWheelUp, 25, 80));
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->gesture, Gesture::kWheelUp);
  EXPECT_EQ(event->row, 25);
  EXPECT_EQ(event->column, 80);
  for (const Key& key :
       {Key{}, Key{"a"}, console::extended_key(72), console::kUnknownKey, Key{'\0', '\xFF'}}) {
    EXPECT_FALSE(console::pointer_event_of(key).has_value());
  }
}

}  // namespace
