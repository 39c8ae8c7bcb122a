// The PC keyboard's numbering of the keys without a character (F1 to F12 and the grey keys)
// and of Alt with a character key: what every edge turns its own key events into.
#pragma once

#include <optional>

#include "console/keys.hpp"

namespace console {

// clang-format off
enum class GreyKey { kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
                     kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel };
// clang-format on

// The modifiers the PC numbered keys by.
struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The extended key for `key` with `held`, as the PC numbered it (Alt before Ctrl before Shift;
// Shift leaves the grey keys as they are).
Key grey_key(GreyKey key, Held held = {});
// F1 for 0, F2 for 1, ... F12 for 11.
GreyKey function_key(int index);

// The PC's scan code for Alt with the key that types `c` on its keyboard (letters in either
// case, digits, "-" and "="), where it had one.
std::optional<int> alt_scan_code(char c);

}  // namespace console
