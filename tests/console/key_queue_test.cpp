// The bounded key buffer: first in, first out, what comes while it is full is dropped, and the
// pointer events among the keys keep their place without taking the keys' room.
#include "console/key_queue.hpp"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

TEST(KeyQueue, KeepsOrderAcrossTheWrapAndDropsWhatComesWhileFull) {
  KeyQueue queue;
  EXPECT_EQ(queue.pop(), std::nullopt);
  // Half in, half out first, so that the ring's end is crossed below.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(queue.push(std::to_string(i)));
  for (int i = 0; i < 7; ++i) ASSERT_EQ(queue.pop(), Input(std::to_string(i)));
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) {
    ASSERT_TRUE(queue.push(std::string(1, static_cast<char>('a' + i))));
  }
  EXPECT_TRUE(queue.full());
  EXPECT_FALSE(queue.push("x"));
  EXPECT_FALSE(queue.push(extended_key(scan::kF1)));
  EXPECT_EQ(queue.size(), KeyQueue::kCapacity);
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) {
    EXPECT_EQ(queue.pop(), Input(std::string(1, static_cast<char>('a' + i))));
  }
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.pop(), std::nullopt);
  // Room again once read.
  EXPECT_TRUE(queue.push(extended_key(scan::kUp)));
  queue.clear();
  EXPECT_TRUE(queue.empty());
}

TEST(KeyQueue, PointerEventsKeepTheirPlaceAmongTheKeysAndTakeNoRoomOfTheirs) {
  KeyQueue queue;
  const auto click = [](int column) { return PointerEvent{Gesture::kClick, 1, column}; };
  // After a wrap, keys and events taking turns: 15 keys still fit beside 15 events.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(queue.push("w"));
    ASSERT_TRUE(queue.pop().has_value());
  }
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) {
    ASSERT_TRUE(queue.push(click(static_cast<int>(i) + 1)));
    ASSERT_TRUE(queue.push(std::string(1, static_cast<char>('a' + i))));
  }
  EXPECT_EQ(queue.size(), KeyQueue::kCapacity);  // the keys alone
  EXPECT_TRUE(queue.full());
  EXPECT_FALSE(queue.push("x"));
  EXPECT_FALSE(queue.push(click(80)));  // events are bounded too: a spinning wheel is no flood
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) {
    EXPECT_EQ(queue.pop(), Input(click(static_cast<int>(i) + 1)));
    EXPECT_EQ(queue.pop(), Input(std::string(1, static_cast<char>('a' + i))));
  }
  EXPECT_TRUE(queue.empty());
  // A full buffer of keys still takes a click, and a buffer full of clicks still takes keys.
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) ASSERT_TRUE(queue.push("k"));
  EXPECT_TRUE(queue.push(click(5)));
  queue.clear();
  for (std::size_t i = 0; i < KeyQueue::kPointerCapacity; ++i) ASSERT_TRUE(queue.push(click(5)));
  EXPECT_TRUE(queue.push("k"));
  EXPECT_FALSE(queue.full());
}

}  // namespace
}  // namespace console
