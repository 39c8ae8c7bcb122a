// Pointing as input: a click, a tap or a turn of the wheel on a cell of the page, and the
// targets by which the screen that is waiting says which cells it takes and as what.
#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "console/keys.hpp"
#include "console/page.hpp"

namespace console {

// Numbered as the page's script passes them.
enum class Gesture { kClick = 1, kWheelUp = 2, kWheelDown = 3 };

struct PointerEvent {
  Gesture gesture;
  int row, column;
  bool operator==(const PointerEvent&) const = default;
};

// What the player gives the program: a key, or a pointer event, in the order they came.
using Input = std::variant<Key, PointerEvent>;

inline bool is_nothing(const Input& input) {
  const Key* key = std::get_if<Key>(&input);
  return key != nullptr && key->empty();
}

// A part of the page a screen takes a gesture on, and the key that gesture is there; without a
// key the screen reads the pointer event itself (a cell of the square, which no key names).
struct PointerTarget {
  int first_row, last_row;
  int first_column, last_column;
  Gesture gesture;
  Key key;

  bool covers(const PointerEvent& event) const {
    return event.gesture == gesture && event.row >= first_row && event.row <= last_row &&
           event.column >= first_column && event.column <= last_column;
  }
};

using PointerTargets = std::vector<PointerTarget>;

// A click on `text` as written at row, column (one cell a character, as the console writes it).
PointerTarget click_on_text(int row, int column, std::string_view text, Key key);
// A click anywhere in rows first..last, columns first..last.
inline PointerTarget click_on_area(int first_row, int last_row, int first_column, int last_column,
                                   Key key = {}) {
  return {first_row, last_row, first_column, last_column, Gesture::kClick, std::move(key)};
}
// The wheel turned anywhere over the page.
inline PointerTarget wheel(Gesture gesture, Key key) {
  return {1, kRows, 1, kColumns, gesture, std::move(key)};
}

// What `event` is on the first target that covers it: the target's key, or the event itself
// where the target has none; nothing where no target covers it.
std::optional<Input> pointed_at(const PointerTargets& targets, const PointerEvent& event);

}  // namespace console
