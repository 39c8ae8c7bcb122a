// The pure part of drawing a cell: attribute byte to colour pair and attributes, code to glyph.
#include "terminal/terminal_style.hpp"

#include <array>
#include <utility>

#include "console/colours.hpp"
#include "console/cp437.hpp"

namespace terminal {

using console::cp437_to_ascii;
using console::cp437_to_unicode;
namespace colour = console::colour;

namespace {

using colour::kBlack;
using colour::kBlue;
using colour::kLightGrey;

constexpr int kForegroundMask = 0x0F;
constexpr int kBrightBit = 0x08;
constexpr int kColourMask = 0x07;
constexpr int kBackgroundShift = 4;
constexpr int kBlinkBit = 0x80;
constexpr int kBasicColours = 8;
constexpr int kPcColours = 16;
constexpr int kFullColours = 256;

// PC order has blue in bit 0 and red in bit 2; ANSI the other way round.
constexpr int ansi_colour(int pc) {
  return (pc & 2) | ((pc & 1) << 2) | ((pc & 4) >> 2);
}

// The 64 combinations of an 8-colour terminal, one of which has to be pair 0: the terminal's
// own default colours, whatever they are. That one is a combination no screen uses, so every
// colour the program shows is set explicitly; black on black takes its pair number instead.
constexpr int kBasicPairZeroIndex =
    kBasicPairZero.background * kBasicColours + kBasicPairZero.foreground;
constexpr int basic_pair(int foreground, int background) {
  const int index = background * kBasicColours + foreground;
  if (index == kBasicPairZeroIndex) return 0;
  if (index == 0) return kBasicPairZeroIndex;
  return index;
}

CellStyle monochrome_style(int foreground, int background) {
  CellStyle style;
  style.bold = (foreground & kBrightBit) != 0;
  style.reverse = background == kLightGrey && (foreground & kColourMask) == kBlack;
  style.underline = background == kBlack && (foreground & kColourMask) == kBlue;
  style.blank = background == kBlack && foreground == kBlack;
  return style;
}

// Lines, corners, tees and shades, and the line-drawing letter of each.
constexpr std::array<std::pair<std::uint8_t, char>, 43> kLineDrawing = {{
    {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'},  // shades: the checker board
    {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'},
    {0xD6, 'l'}, {0xBF, 'k'}, {0xBB, 'k'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xC0, 'm'}, {0xC8, 'm'},
    {0xD3, 'm'}, {0xD4, 'm'}, {0xD9, 'j'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xC3, 't'},
    {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'}, {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'}, {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'},
    {0xD2, 'w'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xD7, 'n'}, {0xD8, 'n'},
}};

// Without these the terminal cannot draw a frame, and ASCII keeps every screen's shape better.
constexpr std::string_view kFrameLetters = "qxlkmj";

char line_drawing_letter(std::uint8_t code) {
  for (const auto& [c, letter] : kLineDrawing) {
    if (c == code) return letter;
  }
  return 0;
}

}  // namespace

CellStyle cell_style(std::uint8_t attr, ColourDepth depth) {
  const int foreground = attr & kForegroundMask;
  const int background = (attr >> kBackgroundShift) & kColourMask;
  CellStyle style;
  switch (depth) {
    case ColourDepth::kMonochrome:
      style = monochrome_style(foreground, background);
      break;
    case ColourDepth::kBasic:
      style.foreground = ansi_colour(foreground & kColourMask);
      style.background = ansi_colour(background);
      style.pair = basic_pair(style.foreground, style.background);
      style.bold = (foreground & kBrightBit) != 0;
      break;
    case ColourDepth::kFull:
      style.foreground = kPaletteIndex[foreground];
      style.background = kPaletteIndex[background];
      style.pair = 1 + background * kPcColours + foreground;
      break;
  }
  style.blink = (attr & kBlinkBit) != 0;
  return style;
}

int pair_count(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kMonochrome:
      return 0;
    case ColourDepth::kBasic:
      return kBasicColours * kBasicColours - 1;
    case ColourDepth::kFull:
      return kPcColours * kBasicColours;
  }
  return 0;
}

ColourDepth colour_depth(bool has_colours, int colours, int pairs, bool no_colour_asked) {
  const bool basic = colours >= kBasicColours && pairs >= pair_count(ColourDepth::kBasic) + 1;
  if (!has_colours || no_colour_asked || !basic) return ColourDepth::kMonochrome;
  const bool full = colours >= kFullColours && pairs >= pair_count(ColourDepth::kFull) + 1;
  return full ? ColourDepth::kFull : ColourDepth::kBasic;
}

std::string colour_terminal_type(std::string_view term, const ColourHints& hints,
                                 const std::function<int(const std::string&)>& colours_of) {
  // Debian's xterm has 256 colours yet sets TERM=xterm, whose description has 8: the page's
  // bright white on light grey would then be the terminal's white on its own light grey.
  const bool has_full_colours =
      hints.xterm || hints.vte || hints.colorterm == "truecolor" || hints.colorterm == "24bit";
  std::string type(term);
  if (!has_full_colours || hints.in_multiplexer || colours_of(type) >= kFullColours) return type;
  const std::string sibling = type + "-256color";
  return colours_of(sibling) >= kFullColours ? sibling : type;
}

Glyph glyph_for(std::uint8_t code, GlyphSet set, std::string_view line_drawing) {
  if (set == GlyphSet::kUnicode) return {Glyph::Kind::kUnicode, cp437_to_unicode(code)};
  if (set == GlyphSet::kLineDrawing) {
    const char letter = line_drawing_letter(code);
    if (letter != 0 && line_drawing.find(letter) != std::string_view::npos) {
      return {Glyph::Kind::kLineDrawing, static_cast<char32_t>(letter)};
    }
  }
  return {Glyph::Kind::kAscii, static_cast<char32_t>(cp437_to_ascii(code))};
}

std::string line_drawing_letters(std::string_view acsc) {
  std::string letters;
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) letters += acsc[i];
  return letters;
}

GlyphSet glyph_set(bool utf8_locale, std::string_view line_drawing) {
  if (utf8_locale) return GlyphSet::kUnicode;
  for (char letter : kFrameLetters) {
    if (line_drawing.find(letter) == std::string_view::npos) return GlyphSet::kAscii;
  }
  return GlyphSet::kLineDrawing;
}

}  // namespace terminal
