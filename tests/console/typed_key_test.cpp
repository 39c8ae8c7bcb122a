// The one decision every front end makes for a character typed as text: the code page's glyph, or a
// key every screen refuses with the click, and never a control key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.hpp"
#include "console/pc_keyboard.hpp"

namespace {

using console::Key;
using console::kUnknownKey;
using console::typed_key;
using console::typed_keys;

TEST(TypedKey, AGlyphOfTheCodePageIsItsCodeAndAControlCodeNever) {
  struct Case {
    char32_t glyph;
    Key want;
  };
  const Case cases[] = {
      {U'a', Key{"a"}},
      {U' ', Key{" "}},
      {U'~', Key{"~"}},
      {U'é', Key{'\x82'}},
      {U'▓', Key{'\xB2'}},
      {U'\u00A0', Key{'\xFF'}},  // the no-break space, the code page's last code
      // Glyphs the code page shows for its control codes: text, never the control key.
      {U'☺', kUnknownKey},  // 1
      {U'◘', kUnknownKey},  // 8, Backspace
      {U'○', kUnknownKey},  // 9, Tab
      {U'♪', kUnknownKey},  // 13, Enter
      {U'←', kUnknownKey},  // 27, Esc
      {U'⌂', kUnknownKey},  // 127
      // Control characters as text are no control keys either.
      {U'\x1B', kUnknownKey},
      {U'\r', kUnknownKey},
      {U'\x7F', kUnknownKey},
      // Characters the code page lacks.
      {U'€', kUnknownKey},
      {U'😀', kUnknownKey},
      {U'\U0010FFFF', kUnknownKey},
      // Marks that only change the character before them are no key of their own.
      {U'\u0301', Key{}},
      {U'\u200D', Key{}},
      {U'\uFE0F', Key{}},
      {U'\U0001F3FD', Key{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typed_key(c.glyph), c.want) << "U+" << std::hex << static_cast<int>(c.glyph);
  }
}

TEST(TypedKey, TextGivesOneKeyPerCharacter) {
  struct Case {
    std::string text;
    std::vector<Key> want;
  };
  const Case cases[] = {
      {"", {}},
      {"12", {"1", "2"}},
      {"a←b", {"a", kUnknownKey, "b"}},
      {"€♪", {kUnknownKey, kUnknownKey}},
      {"👍🏽", {kUnknownKey}},
      {"e\u0301", {"e"}},
      {"\xE2\x82", {}},  // cut-off UTF-8
      {"\xFF", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(typed_keys(c.text), c.want) << c.text;
}

}  // namespace
