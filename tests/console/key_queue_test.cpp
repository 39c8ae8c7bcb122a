// The bounded key buffer: first in, first out, and what comes while it is full is dropped.
#include "console/key_queue.hpp"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

TEST(KeyQueue, KeepsOrderAcrossTheWrapAndDropsWhatComesWhileFull) {
  KeyQueue queue;
  EXPECT_EQ(queue.pop(), "");
  // Half in, half out first, so that the ring's end is crossed below.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(queue.push(std::to_string(i)));
  for (int i = 0; i < 7; ++i) ASSERT_EQ(queue.pop(), std::to_string(i));
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) {
    ASSERT_TRUE(queue.push(std::string(1, static_cast<char>('a' + i))));
  }
  EXPECT_TRUE(queue.full());
  EXPECT_FALSE(queue.push("x"));
  EXPECT_FALSE(queue.push(extended_key(scan::kF1)));
  EXPECT_EQ(queue.size(), KeyQueue::kCapacity);
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) {
    EXPECT_EQ(queue.pop(), std::string(1, static_cast<char>('a' + i)));
  }
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.pop(), "");
  // Room again once read.
  EXPECT_TRUE(queue.push(extended_key(scan::kUp)));
  queue.clear();
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace console
