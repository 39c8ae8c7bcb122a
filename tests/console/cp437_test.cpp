// The code page 437 table: every code has one glyph, and the ASCII stand-ins keep the shapes.
#include "console/cp437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using console::cp437_to_ascii;
using console::cp437_to_unicode;
using console::encode_cp437;
using console::unicode_to_cp437;

// Checks the code page table in both directions, code to glyph and glyph to code, along with the
// plain ASCII character that can replace each code. Loops over the codes test the table as a
// whole, while listed glyphs pin single entries. Text is encoded all or nothing: one bad character
// gives no value at all.
TEST(Cp437, EveryCodeRoundTripsThroughItsGlyph) {
  std::set<char32_t> glyphs;
  // Starts at 1 because code 0 shows as a space, the glyph of code 32, and a glyph can lead back
  // to only one code.
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(code));
    glyphs.insert(glyph);
    EXPECT_EQ(unicode_to_cp437(glyph), code) << code;
  }
  EXPECT_EQ(glyphs.size(), 255u);  // no two codes share a glyph
  EXPECT_EQ(cp437_to_unicode(0), U' ');
}

TEST(Cp437, TheGlyphsOnTheScreens) {
  struct Case {
    const char* text;
    std::uint8_t code;
    char ascii;
  };
  const Case cases[] = {
      {"░", 176, '.'}, {"▒", 177, ':'}, {"▓", 178, '#'}, {"█", 219, '#'}, {"║", 186, '|'},
      {"═", 205, '='}, {"╔", 201, '+'}, {"╗", 187, '+'}, {"╚", 200, '+'}, {"╝", 188, '+'},
      {"╤", 209, '+'}, {"╧", 207, '+'}, {"╟", 199, '+'}, {"╢", 182, '+'}, {"│", 179, '|'},
      {"─", 196, '-'}, {"┼", 197, '+'}, {"é", 130, 'e'}, {"A", 'A', 'A'}, {" ", ' ', ' '},
  };
  for (const Case& c : cases) {
    auto codes = encode_cp437(c.text);
    // An assert, since the optional is dereferenced next. The size of 1 shows that a glyph of
    // several UTF-8 bytes becomes a single code.
    ASSERT_TRUE(codes.has_value()) << c.text;
    ASSERT_EQ(codes->size(), 1u) << c.text;
    EXPECT_EQ((*codes)[0], c.code) << c.text;
    EXPECT_EQ(cp437_to_ascii(c.code), c.ascii) << c.text;
  }
}

TEST(Cp437, AsciiStandInsArePrintable) {
  for (int code = 0; code < 256; ++code) {
    const char ascii = cp437_to_ascii(static_cast<std::uint8_t>(code));
    EXPECT_GE(ascii, ' ') << code;
    EXPECT_LE(ascii, '~') << code;
  }
}

TEST(Cp437, TextsThatCannotBeShownAreRefused) {
  EXPECT_FALSE(encode_cp437("\xE2\x82").has_value());  // cut-off UTF-8
  EXPECT_FALSE(encode_cp437("\xFF").has_value());      // not UTF-8 at all
  EXPECT_FALSE(encode_cp437("€").has_value());         // not in the code page
  EXPECT_EQ(encode_cp437("Spel afbreken? (J/N)")->size(), 20u);
}

TEST(Cp437, Utf8OfEncodesEveryLength) {
  EXPECT_EQ(console::utf8_of(U'A'), "A");
  EXPECT_EQ(console::utf8_of(U'é'), "é");
  // The four cases take 1, 2, 3 and 4 bytes in turn.
  EXPECT_EQ(console::utf8_of(U'░'), "░");
  EXPECT_EQ(console::utf8_of(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

}  // namespace
