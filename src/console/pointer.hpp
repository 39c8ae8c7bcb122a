// Pointing as input: a click, a tap or a turn of the wheel on a cell of the page, and the
// targets by which the screen that is waiting says which cells it takes and as which key.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "console/keys.hpp"
#include "console/page.hpp"

namespace console {

enum class Gesture : char { kClick = 1, kWheelUp = 2, kWheelDown = 3 };

// A pointer event travels with the keys, in the same queue, so that it keeps its place among
// them: character 0, a mark no PC key sends, the gesture, the cell's row and column.
constexpr unsigned char kPointerMark = 0xFF;

inline Key pointer_key(Gesture gesture, int row, int column) {
  return Key{'\0', static_cast<char>(kPointerMark), static_cast<char>(gesture),
             static_cast<char>(row), static_cast<char>(column)};
}

struct PointerEvent {
  Gesture gesture;
  int row, column;
};

inline std::optional<PointerEvent> pointer_event_of(const Key& key) {
  if (key.size() != 5 || key[0] != '\0' || static_cast<unsigned char>(key[1]) != kPointerMark) {
    return std::nullopt;
  }
  return PointerEvent{static_cast<Gesture>(key[2]), static_cast<unsigned char>(key[3]),
                      static_cast<unsigned char>(key[4])};
}

// A part of the page a screen takes a gesture on, and the key that gesture is there.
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
                                   Key key) {
  return {first_row, last_row, first_column, last_column, Gesture::kClick, std::move(key)};
}
// The wheel turned anywhere over the page.
inline PointerTarget wheel(Gesture gesture, Key key) {
  return {1, kRows, 1, kColumns, gesture, std::move(key)};
}

// The key the first target that covers `event` gives, or "" where none does.
Key key_pointed_at(const PointerTargets& targets, const PointerEvent& event);

}  // namespace console
