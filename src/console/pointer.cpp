// Pointer targets: a text's cells as a target, and what a pointer event is on them.
#include "console/pointer.hpp"

#include "console/cp437.hpp"

namespace console {

PointerTarget click_on_text(int row, int column, std::string_view text, Key key) {
  const std::optional<std::vector<std::uint8_t>> codes = encode_cp437(text);
  const int length = codes ? static_cast<int>(codes->size()) : 0;
  return click_on_area(row, row, column, column + length - 1, std::move(key));
}

std::optional<Input> pointed_at(const PointerTargets& targets, const PointerEvent& event) {
  for (const PointerTarget& target : targets) {
    if (!target.covers(event)) continue;
    if (target.key.empty()) return event;
    return target.key;
  }
  return std::nullopt;
}

}  // namespace console
