// Attribute bytes to terminal colours and attributes, and code page 437 codes to glyphs.
#include "terminal/terminal_style.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using terminal::CellStyle;
using terminal::ColourDepth;
using terminal::Glyph;
using terminal::GlyphSet;

// One row of the attribute table: a PC attribute byte, the colour depth it is shown at, and the
// style it must give. In the byte, bits 0 to 3 are the foreground, bits 4 to 6 the background and
// bit 7 is blink, so 0x8E is yellow on black, blinking.
struct StyleCase {
  std::uint8_t attr;
  ColourDepth depth;
  // In the kFull rows the pair is the low seven bits plus one: 0x1F is 31, so pair 32. In the
  // kBasic rows it is background * 8 + foreground in the terminal's own numbering: 0x41 gives
  // foreground 4 on background 1, so 12. Black on black and magenta on magenta trade places, 45
  // and 0. Attributes left out of a row keep their defaults.
  CellStyle expected;
};

// pair, foreground, background, bold, reverse, underline, blink, blank
const StyleCase kStyleCases[] = {
    // 256 colours: the PC palette exactly, one pair per combination.
    {0x07, ColourDepth::kFull, {8, 248, 16}},
    {0x1F, ColourDepth::kFull, {32, 231, 19}},
    {0x4F, ColourDepth::kFull, {80, 231, 124}},
    {0x71, ColourDepth::kFull, {114, 19, 248}},
    {0x8E, ColourDepth::kFull, {15, 227, 16, false, false, false, true}},
    {0x00, ColourDepth::kFull, {1, 16, 16}},
    // 8 colours: blue and red swap places, bright is bold, magenta on magenta is pair 0.
    {0x07, ColourDepth::kBasic, {7, 7, 0}},
    {0x0F, ColourDepth::kBasic, {7, 7, 0, true}},
    {0x55, ColourDepth::kBasic, {0, 5, 5}},
    {0x00, ColourDepth::kBasic, {45, 0, 0}},
    {0x1F, ColourDepth::kBasic, {39, 7, 4, true}},
    {0x41, ColourDepth::kBasic, {12, 4, 1}},
    {0x0C, ColourDepth::kBasic, {1, 1, 0, true}},
    {0x86, ColourDepth::kBasic, {3, 3, 0, false, false, false, true}},
    {0x73, ColourDepth::kBasic, {62, 6, 7}},
    {0x08, ColourDepth::kBasic, {45, 0, 0, true}},
    // Monochrome: as a monochrome display showed the same bytes.
    {0x07, ColourDepth::kMonochrome, {0, -1, -1}},
    {0x0F, ColourDepth::kMonochrome, {0, -1, -1, true}},
    {0x70, ColourDepth::kMonochrome, {0, -1, -1, false, true}},
    {0x78, ColourDepth::kMonochrome, {0, -1, -1, true, true}},
    {0x01, ColourDepth::kMonochrome, {0, -1, -1, false, false, true}},
    {0x09, ColourDepth::kMonochrome, {0, -1, -1, true, false, true}},
    {0x00, ColourDepth::kMonochrome, {0, -1, -1, false, false, false, false, true}},
    {0x08, ColourDepth::kMonochrome, {0, -1, -1, true}},
    {0x17, ColourDepth::kMonochrome, {0, -1, -1}},
    {0x71, ColourDepth::kMonochrome, {0, -1, -1}},
    {0x1F, ColourDepth::kMonochrome, {0, -1, -1, true}},
    {0x87, ColourDepth::kMonochrome, {0, -1, -1, false, false, false, true}},
};

TEST(TerminalStyle, AttributeBytesBecomeTheTerminalsColoursAndAttributes) {
  for (const StyleCase& c : kStyleCases) {
    // The byte is widened to int because a stream would print a std::uint8_t as a character.
    SCOPED_TRACE(testing::Message()
                 << "attr 0x" << std::hex << int{c.attr} << " depth " << static_cast<int>(c.depth));
    EXPECT_EQ(terminal::cell_style(c.attr, c.depth), c.expected);
  }
}

// Two combinations sharing a pair would show one of them in the other's colours. Monochrome is
// left out, as its rows above give pair 0 and colours -1 whatever the byte.
TEST(TerminalStyle, EveryColourCombinationHasAPairOfItsOwn) {
  for (ColourDepth depth : {ColourDepth::kBasic, ColourDepth::kFull}) {
    std::set<std::pair<int, int>> combinations;
    std::set<int> pairs;
    // Stopping at 0x7F leaves out the blink bit, which changes no colour: in the table 0x8E has
    // pair 15, just what 0x0E comes to without it.
    for (int attr = 0; attr < 0x80; ++attr) {
      const CellStyle style = terminal::cell_style(static_cast<std::uint8_t>(attr), depth);
      EXPECT_GE(style.pair, 0);
      // The upper bound is inclusive: at full depth byte 0x7F comes to pair 128, one for each of
      // the 128 combinations.
      EXPECT_LE(style.pair, terminal::pair_count(depth));
      // At 8 colours a bright foreground becomes bold on the same colour, so 0x07 and 0x0F both
      // give 7 on 0 and rightly share pair 7. A pair therefore has to be new just when its
      // combination is.
      if (combinations.insert({style.foreground, style.background}).second) {
        EXPECT_TRUE(pairs.insert(style.pair).second) << "pair " << style.pair << " used twice";
      }
    }
    // 8 foregrounds by 8 backgrounds make 64, 16 by 8 make 128. The count also fails if the sweep
    // yields too few combinations, which the check inside the loop would not notice.
    EXPECT_EQ(pairs.size(), depth == ColourDepth::kBasic ? 64u : 128u);
  }
}

// Colours and pairs must both suffice: 256 colours with 64 pairs fall back to kBasic, and 8
// colours with 8 pairs to kMonochrome. The no_colour rows repeat counts that otherwise give kFull
// and kBasic, to show that it overrides them.
TEST(TerminalStyle, ColourDepthFollowsTheTerminalAndNoColour) {
  struct Case {
    bool has_colours;
    int colours, pairs;
    bool no_colour;
    ColourDepth expected;
  };
  const Case cases[] = {
      {true, 256, 65536, false, ColourDepth::kFull},
      {true, 256, 32767, false, ColourDepth::kFull},
      {true, 256, 64, false, ColourDepth::kBasic},  // too few pairs for the whole palette
      {true, 16, 256, false, ColourDepth::kBasic},
      {true, 8, 64, false, ColourDepth::kBasic},
      {true, 8, 8, false, ColourDepth::kMonochrome},
      {false, -1, -1, false, ColourDepth::kMonochrome},
      {true, 256, 65536, true, ColourDepth::kMonochrome},
      {true, 8, 64, true, ColourDepth::kMonochrome},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminal::colour_depth(c.has_colours, c.colours, c.pairs, c.no_colour), c.expected)
        << c.colours << " colours, " << c.pairs << " pairs, NO_COLOR " << c.no_colour;
  }
}

// Debian's xterm sets TERM=xterm (8 colours) and has 256; so do the VTE terminals and those
// that say COLORTERM=truecolor. Inside tmux or screen the hints are the outer terminal's.
TEST(TerminalStyle, TerminalsWithMoreColoursThanTermSaysDrawWithTheir256ColourDescription) {
  // Stands in for the terminal descriptions installed on a machine: type name to number of
  // colours. The entry of 0 for xterm-88color-256color is a sibling that exists by name but offers
  // no colours, so xterm-88color must keep its own description.
  const std::map<std::string, int> descriptions = {
      {"xterm", 8},          {"xterm-256color", 256},
      {"screen", 8},         {"screen-256color", 256},
      {"xterm-color", 8},    {"linux", 8},
      {"vt100", 0},          {"rxvt-unicode-256color", 256},
      {"xterm-88color", 88}, {"xterm-88color-256color", 0},
  };
  // An unknown type counts as 0 colours, the same answer as for one without colour, so the code
  // under test need not tell them apart.
  const auto colours_of = [&](const std::string& type) {
    const auto found = descriptions.find(type);
    return found == descriptions.end() ? 0 : found->second;
  };
  const terminal::ColourHints none{};
  const terminal::ColourHints xterm{.xterm = true};
  const terminal::ColourHints vte{.vte = true};
  const terminal::ColourHints truecolor{.colorterm = "truecolor"};
  const terminal::ColourHints bits24{.colorterm = "24bit"};
  const terminal::ColourHints other_colorterm{.colorterm = "rxvt-xpm"};
  // With the same xterm hint but inside a multiplexer, "screen" stays as it is although the table
  // holds screen-256color.
  const terminal::ColourHints xterm_outside_tmux{.xterm = true, .in_multiplexer = true};
  struct Case {
    std::string term;
    terminal::ColourHints hints;
    std::string expected;
  };
  const Case cases[] = {
      {"xterm", xterm, "xterm-256color"},
      {"xterm", vte, "xterm-256color"},
      {"xterm", truecolor, "xterm-256color"},
      {"xterm", bits24, "xterm-256color"},
      {"xterm", none, "xterm"},
      {"xterm", other_colorterm, "xterm"},
      {"xterm", xterm_outside_tmux, "xterm"},
      {"screen", xterm_outside_tmux, "screen"},
      {"xterm-256color", xterm, "xterm-256color"},
      {"rxvt-unicode-256color", truecolor, "rxvt-unicode-256color"},
      {"xterm-color", xterm, "xterm-color"},  // no sibling: its own description
      {"linux", truecolor, "linux"},
      {"vt100", vte, "vt100"},
      {"xterm-88color", xterm, "xterm-88color"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminal::colour_terminal_type(c.term, c.hints, colours_of), c.expected)
        << c.term << " XTERM_VERSION " << c.hints.xterm << " VTE_VERSION " << c.hints.vte
        << " COLORTERM " << c.hints.colorterm << " multiplexer " << c.hints.in_multiplexer;
  }
}

// The line drawing letters in the order the acsc test below expects them back; l, k, m and j are
// the corners, q and x the lines, a the checker board.
constexpr std::string_view kXtermLetters = "`afgjklmnopqrstuvwxyz{|}~";

struct GlyphCase {
  std::uint8_t code;
  GlyphSet set;
  // The letters the terminal can draw. They matter for kLineDrawing; the kAscii row for 0xC9 has
  // them too and still expects a plus sign.
  std::string_view letters;
  Glyph expected;
};

constexpr Glyph unicode(char32_t c) {
  return {Glyph::Kind::kUnicode, c};
}
// The value is the letter that selects the line drawing character, not the character shown:
// line('q') is a horizontal line, ascii('q') the letter itself.
constexpr Glyph line(char c) {
  return {Glyph::Kind::kLineDrawing, static_cast<char32_t>(c)};
}
constexpr Glyph ascii(char c) {
  return {Glyph::Kind::kAscii, static_cast<char32_t>(c)};
}

// The same code steps down with the set: 0xC9 is a double corner in Unicode, the single corner l
// in line drawing and a plus sign in ASCII. Within line drawing, a code without a usable letter
// falls back to ASCII by itself, as 0xDB does.
const GlyphCase kGlyphCases[] = {
    {0xC9, GlyphSet::kUnicode, "", unicode(U'\x2554')},  // ╔
    {0xB0, GlyphSet::kUnicode, "", unicode(U'\x2591')},  // ░
    {0x82, GlyphSet::kUnicode, "", unicode(U'\x00E9')},  // é
    {0x00, GlyphSet::kUnicode, "", unicode(U' ')},
    {'A', GlyphSet::kUnicode, "", unicode(U'A')},
    {0xC9, GlyphSet::kLineDrawing, kXtermLetters, line('l')},
    {0xCD, GlyphSet::kLineDrawing, kXtermLetters, line('q')},
    {0xBA, GlyphSet::kLineDrawing, kXtermLetters, line('x')},
    {0xBC, GlyphSet::kLineDrawing, kXtermLetters, line('j')},
    {0xC5, GlyphSet::kLineDrawing, kXtermLetters, line('n')},
    {0xB4, GlyphSet::kLineDrawing, kXtermLetters, line('u')},
    {0xB0, GlyphSet::kLineDrawing, kXtermLetters, line('a')},
    {0xB2, GlyphSet::kLineDrawing, kXtermLetters, line('a')},
    {0xB0, GlyphSet::kLineDrawing, "lqkxmj", ascii('.')},  // no checker board: ASCII
    {0xDB, GlyphSet::kLineDrawing, kXtermLetters, ascii('#')},
    {0x82, GlyphSet::kLineDrawing, kXtermLetters, ascii('e')},
    {'A', GlyphSet::kLineDrawing, kXtermLetters, ascii('A')},
    {0xC9, GlyphSet::kAscii, kXtermLetters, ascii('+')},
    {0xCD, GlyphSet::kAscii, "", ascii('=')},
    {0xBA, GlyphSet::kAscii, "", ascii('|')},
    {0xB0, GlyphSet::kAscii, "", ascii('.')},
};

TEST(TerminalGlyphs, EachCodeShowsAsWellAsTheTerminalCan) {
  for (const GlyphCase& c : kGlyphCases) {
    SCOPED_TRACE(testing::Message()
                 << "code 0x" << std::hex << int{c.code} << " set " << static_cast<int>(c.set));
    const Glyph got = terminal::glyph_for(c.code, c.set, c.letters);
    // Kind and value are checked apart, since a line drawing letter and the same ASCII letter have
    // equal values. The casts make a failure print plain numbers.
    EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(c.expected.kind));
    EXPECT_EQ(static_cast<std::uint32_t>(got.value), static_cast<std::uint32_t>(c.expected.value));
  }
}

// A Unicode locale wins even without line drawing letters; otherwise the letters decide between
// line drawing and ASCII.
TEST(TerminalGlyphs, TheSetFollowsTheLocaleAndTheTerminalsLineDrawing) {
  EXPECT_EQ(terminal::glyph_set(true, ""), GlyphSet::kUnicode);
  EXPECT_EQ(terminal::glyph_set(false, kXtermLetters), GlyphSet::kLineDrawing);
  EXPECT_EQ(terminal::glyph_set(false, ""), GlyphSet::kAscii);
  EXPECT_EQ(terminal::glyph_set(false, "qx"), GlyphSet::kAscii);  // no corners: no frame
}

TEST(TerminalGlyphs, LineDrawingLettersAreTheFirstOfEachAcscPair) {
  // Here both halves of each pair are equal, so this shows the order and completeness of the
  // result but not which half is taken.
  EXPECT_EQ(terminal::line_drawing_letters("``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"),
            kXtermLetters);
  // Here the halves differ: the letters +, comma and - are kept and the bytes the terminal would
  // be sent, 0x10, 0x11 and 0x18, are dropped.
  EXPECT_EQ(terminal::line_drawing_letters("+\x10,\x11-\x18"), "+,-");
  EXPECT_EQ(terminal::line_drawing_letters(""), "");
}

}  // namespace
