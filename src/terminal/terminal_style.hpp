// How a page cell looks on a given terminal: colour pair and attributes, and which glyph shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace terminal {

// What the terminal can show of the sixteen text colours.
enum class ColourDepth {
  kMonochrome,  // no colours: bold, reverse and underline as a monochrome display showed them
  kBasic,       // 8 ANSI colours (bright foregrounds as bold)
  kFull,        // 256 colours: the exact PC palette
};

// Terminal colour numbers and attributes for one attribute byte. `pair` is the colour pair that
// holds `foreground` on `background` (0 where the terminal has no colours).
struct CellStyle {
  int pair = 0;
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool blink = false;
  bool blank = false;  // shows as a space whatever the character
  bool operator==(const CellStyle&) const = default;
};

// The xterm-256 index of each PC colour, in PC order.
inline constexpr int kPaletteIndex[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                          240, 63, 83, 87, 203, 207, 227, 231};

CellStyle cell_style(std::uint8_t attr, ColourDepth depth);
// The colour pairs cell_style hands out lie in 1..pair_count(depth) (pair 0 aside).
int pair_count(ColourDepth depth);
// From what the terminal description offers: colours and colour pairs (pair 0 included).
ColourDepth colour_depth(bool has_colours, int colours, int pairs, bool no_colour_asked);

// What the environment tells of the terminal's colours beside TERM.
struct ColourHints {
  bool xterm = false;               // XTERM_VERSION is set
  bool vte = false;                 // VTE_VERSION is set
  std::string_view colorterm = {};  // COLORTERM
  bool in_multiplexer = false;      // tmux or screen, whose terminal these hints do not describe
};

// The terminal description to draw with: TERM's own, or its 256-colour sibling ("xterm" to
// "xterm-256color") where the terminal has 256 colours but TERM's description offers fewer.
// `colours_of` gives a description's colours, or 0 where there is no such description.
std::string colour_terminal_type(std::string_view term, const ColourHints& hints,
                                 const std::function<int(const std::string&)>& colours_of);

// The ANSI combination an 8-colour terminal shows with its pair 0 (magenta on magenta).
struct AnsiPair {
  int foreground;
  int background;
};
inline constexpr AnsiPair kBasicPairZero = {5, 5};

// How a terminal can show the code page's glyphs.
enum class GlyphSet {
  kUnicode,      // a UTF-8 locale: every glyph as itself
  kLineDrawing,  // the terminal's line-drawing set for lines and shades, ASCII for the rest
  kAscii,        // ASCII stand-ins only
};

struct Glyph {
  enum class Kind { kUnicode, kLineDrawing, kAscii };
  Kind kind = Kind::kAscii;
  char32_t value = U' ';  // the Unicode glyph, the line-drawing letter or the ASCII character
  bool operator==(const Glyph&) const = default;
};

// `line_drawing` holds the line-drawing letters the terminal has (see line_drawing_letters).
Glyph glyph_for(std::uint8_t code, GlyphSet set, std::string_view line_drawing);
// The letters a terminfo acsc string offers: the first of every pair.
std::string line_drawing_letters(std::string_view acsc);
GlyphSet glyph_set(bool utf8_locale, std::string_view line_drawing);

}  // namespace terminal
