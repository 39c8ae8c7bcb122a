// The keys typed but not yet read: at most as many as the PC's keyboard buffer held.
#pragma once

#include <array>
#include <cstddef>

#include "console/keys.hpp"

namespace console {

// A held key, a paste or a flood must not pile up seconds or hours of work (every refused key
// costs a click): once the buffer is full, keys are dropped, as the PC dropped them.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False, and the key dropped, while the queue is full.
  bool push(Key key) {
    if (count_ == kCapacity) return false;
    keys_[(first_ + count_) % kCapacity] = std::move(key);
    ++count_;
    return true;
  }
  // The oldest key, or "" where none is waiting.
  Key pop() {
    if (count_ == 0) return {};
    Key key = std::move(keys_[first_]);
    first_ = (first_ + 1) % kCapacity;
    --count_;
    return key;
  }
  void clear() { first_ = count_ = 0; }
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ == kCapacity; }
  std::size_t size() const { return count_; }

 private:
  std::array<Key, kCapacity> keys_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace console
