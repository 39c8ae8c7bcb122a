// Reading the in-memory page back for comparison with the expected screens.
#include "support/screen.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace testing_support {

// Turns page cells into plain strings and builds expected strings in the same format, so a test
// can compare a whole row with one equality check; both column bounds are inclusive, and `first`
// above `last` gives an empty string.
std::string row_text(const console::Page& page, int row, int first, int last) {
  std::string out;
  for (int column = first; column <= last; ++column) {
    out += console::utf8_of(console::cp437_to_unicode(page.at(row, column).ch));
  }
  return out;
}

std::string row_colours(const console::Page& page, int row, int first, int last) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int column = first; column <= last; ++column) {
    const std::uint8_t attr = page.at(row, column).attr;
    // Low four bits first, then the high four: 0x4f gives "f4". The top bit stays in the second
    // digit, so 0xcf gives "fc".
    out += kHex[attr & 15];
    out += kHex[(attr >> 4) & 15];
  }
  return out;
}

std::string colours(int foreground, int background, int count) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < count; ++i) {
    // Both numbers index the digits unchecked, so they must be 0 to 15.
    out += kHex[foreground];
    out += kHex[background];
  }
  return out;
}

std::string repeat(const std::string& glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

int clicks(const console::MemoryFrontEnd& front_end) {
  // Both values must match exactly; a 200 Hz tone of another length is not counted.
  return static_cast<int>(
      std::count_if(front_end.tones.begin(), front_end.tones.end(),
                    [](const auto& t) { return t.hz == 200 && t.ticks == 2.0; }));
}

}  // namespace testing_support
