// What a screen that waits reads, said once: its keys, the parts of the page it takes pointing
// on, and its words. The wait, the front end's key buttons and the keys the page keeps from the
// browser all follow from it.
#pragma once

#include <optional>
#include <vector>

#include "console/front_end.hpp"
#include "console/keys.hpp"
#include "console/pointer.hpp"

namespace console {

struct Prompt {
  // How the screen looks at a key before it compares it with its keys: as typed, or with every
  // "a" to "z" upper-cased, both characters of an extended key included (so that Alt+F1, scan
  // code 104, is read as Up, 72).
  enum class Reading { kAsTyped, kUpperCased };

  std::vector<Key> keys;
  Reading reading = Reading::kAsTyped;
  PointerTargets targets;
  // Said as the wait begins; none where the screen says what it has to say as it goes.
  std::optional<Speech> words;

  Key as_read(const Key& key) const {
    return reading == Reading::kUpperCased ? upper_case(key) : key;
  }
  bool reads(const Key& key) const { return is_among(as_read(key), keys); }
  // The same keys, read the same way.
  bool reads_as(const Prompt& other) const {
    return keys == other.keys && reading == other.reading;
  }
};

}  // namespace console
