// The keys typed but not yet read, at most as many as the PC's keyboard buffer held, and the
// pointer events among them, each in its place.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "console/keys.hpp"
#include "console/pointer.hpp"

namespace console {

// A held key, a paste or a flood must not pile up seconds or hours of work (every refused key
// costs a click): once the buffer is full, keys are dropped, as the PC dropped them. Pointer
// events keep their place among the keys, so that a click and the keys around it are read in the
// order they came, but take no room of the keys': the PC's buffer held keys alone. A flood of
// them (a spinning wheel) is bounded the same way.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 15;
  static constexpr std::size_t kPointerCapacity = 15;

  // False, and the key dropped, while the queue holds kCapacity keys.
  bool push(Key key) {
    if (keys_ == kCapacity) return false;
    put(std::move(key));
    ++keys_;
    return true;
  }
  // False, and the event dropped, while the queue holds kPointerCapacity pointer events.
  bool push(PointerEvent event) {
    if (pointer_events_ == kPointerCapacity) return false;
    put(event);
    ++pointer_events_;
    return true;
  }
  // The oldest key or pointer event; nothing where none is waiting.
  std::optional<Input> pop() {
    if (empty()) return std::nullopt;
    Input input = std::move(inputs_[first_]);
    first_ = (first_ + 1) % inputs_.size();
    --(std::holds_alternative<Key>(input) ? keys_ : pointer_events_);
    return input;
  }
  void clear() { first_ = keys_ = pointer_events_ = 0; }
  bool empty() const { return keys_ + pointer_events_ == 0; }
  // Full of keys: the next key is dropped.
  bool full() const { return keys_ == kCapacity; }
  // The keys waiting, pointer events not counted.
  std::size_t size() const { return keys_; }

 private:
  void put(Input input) {
    inputs_[(first_ + keys_ + pointer_events_) % inputs_.size()] = std::move(input);
  }

  std::array<Input, kCapacity + kPointerCapacity> inputs_{};
  std::size_t first_ = 0;
  std::size_t keys_ = 0;
  std::size_t pointer_events_ = 0;
};

}  // namespace console
