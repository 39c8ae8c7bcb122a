// Code page 437 glyph tables and UTF-8 conversion.
#include "console/cp437.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace console {

namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
    U'\x0000', U'\x263A', U'\x263B', U'\x2665', U'\x2666', U'\x2663', U'\x2660', U'\x2022',
    U'\x25D8', U'\x25CB', U'\x25D9', U'\x2642', U'\x2640', U'\x266A', U'\x266B', U'\x263C',
    U'\x25BA', U'\x25C4', U'\x2195', U'\x203C', U'\x00B6', U'\x00A7', U'\x25AC', U'\x21A8',
    U'\x2191', U'\x2193', U'\x2192', U'\x2190', U'\x221F', U'\x2194', U'\x25B2', U'\x25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\x2302',
    U'\x00C7', U'\x00FC', U'\x00E9', U'\x00E2', U'\x00E4', U'\x00E0', U'\x00E5', U'\x00E7',
    U'\x00EA', U'\x00EB', U'\x00E8', U'\x00EF', U'\x00EE', U'\x00EC', U'\x00C4', U'\x00C5',
    U'\x00C9', U'\x00E6', U'\x00C6', U'\x00F4', U'\x00F6', U'\x00F2', U'\x00FB', U'\x00F9',
    U'\x00FF', U'\x00D6', U'\x00DC', U'\x00A2', U'\x00A3', U'\x00A5', U'\x20A7', U'\x0192',
    U'\x00E1', U'\x00ED', U'\x00F3', U'\x00FA', U'\x00F1', U'\x00D1', U'\x00AA', U'\x00BA',
    U'\x00BF', U'\x2310', U'\x00AC', U'\x00BD', U'\x00BC', U'\x00A1', U'\x00AB', U'\x00BB',
    U'\x2591', U'\x2592', U'\x2593', U'\x2502', U'\x2524', U'\x2561', U'\x2562', U'\x2556',
    U'\x2555', U'\x2563', U'\x2551', U'\x2557', U'\x255D', U'\x255C', U'\x255B', U'\x2510',
    U'\x2514', U'\x2534', U'\x252C', U'\x251C', U'\x2500', U'\x253C', U'\x255E', U'\x255F',
    U'\x255A', U'\x2554', U'\x2569', U'\x2566', U'\x2560', U'\x2550', U'\x256C', U'\x2567',
    U'\x2568', U'\x2564', U'\x2565', U'\x2559', U'\x2558', U'\x2552', U'\x2553', U'\x256B',
    U'\x256A', U'\x2518', U'\x250C', U'\x2588', U'\x2584', U'\x258C', U'\x2590', U'\x2580',
    U'\x03B1', U'\x00DF', U'\x0393', U'\x03C0', U'\x03A3', U'\x03C3', U'\x00B5', U'\x03C4',
    U'\x03A6', U'\x0398', U'\x03A9', U'\x03B4', U'\x221E', U'\x03C6', U'\x03B5', U'\x2229',
    U'\x2261', U'\x00B1', U'\x2265', U'\x2264', U'\x2320', U'\x2321', U'\x00F7', U'\x2248',
    U'\x00B0', U'\x2219', U'\x00B7', U'\x221A', U'\x207F', U'\x00B2', U'\x25A0', U'\x00A0',
};

// Same order as kGlyphs: blocks and shades become "#", ".", ":", box lines "+", "-", "=", "|".
constexpr char kAscii[] =
    " oo****o.o.??d!*><|!PS_|^v><L-^v "
    "!\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>.:#|++++++|+++++++++-++++++++=+++++++++++++###"
    "##aBGpSsutFTOd8fen=+><||/~o..Vn2# ";
static_assert(sizeof(kAscii) == 257);

using Entry = std::pair<char32_t, std::uint8_t>;

// The glyph comes first in the pair, so the default pair order sorts by glyph, as the binary
// search in unicode_to_cp437 requires.
const std::array<Entry, 256>& reverse_table() {
  static const std::array<Entry, 256> table = [] {
    std::array<Entry, 256> t{};
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
      t[code] = {kGlyphs[code], static_cast<std::uint8_t>(code)};
    }
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t code) {
  // The table holds U+0000 for code 0, which must not reach the output as a NUL, so a space
  // replaces it.
  return code == 0 ? U' ' : kGlyphs[code];
}

char cp437_to_ascii(std::uint8_t code) {
  return kAscii[code];
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t glyph) {
  // The table lists these codes under their display symbols, so a search for the control character
  // itself would find nothing. Both U+0001 and U+263A therefore give code 1, and below both U+007F
  // and U+2302 give 127.
  if (glyph < 0x20) return static_cast<std::uint8_t>(glyph);
  if (glyph == 0x7F) return 0x7F;
  const auto& table = reverse_table();
  // Code 0 is the lowest second member, so the search cannot land past an entry with this glyph.
  // Where the glyph is absent it lands on the next larger one or the end, hence the check that
  // follows.
  auto it = std::lower_bound(table.begin(), table.end(), Entry{glyph, 0});
  if (it == table.end() || it->first != glyph) return std::nullopt;
  return it->second;
}

std::optional<std::u32string> decode_utf8(std::string_view utf8) {
  std::u32string glyphs;
  glyphs.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a continuation byte (0x80 to 0xBF).
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Checked before the continuation bytes are read, so a sequence cut off at the end of the text
    // fails instead of reading past it.
    if (length == 0 || i + length > utf8.size()) return std::nullopt;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. For
    // E2 82 AC, 0xE2 gives 2, then 0x82, then 0x20AC. A single byte skips the mask, which would
    // turn "A" (0x41) into 0x01.
    char32_t glyph = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      glyph = (glyph << 6) | (next & 0x3F);
    }
    glyphs.push_back(glyph);
    i += length;
  }
  return glyphs;
}

// All or nothing: "é" (C3 A9) decodes to U+00E9 and gives code 0x82, but one "€" anywhere makes
// the result nullopt. Empty text gives an empty vector, not nullopt.
std::optional<std::vector<std::uint8_t>> encode_cp437(std::string_view utf8) {
  const auto glyphs = decode_utf8(utf8);
  if (!glyphs) return std::nullopt;
  std::vector<std::uint8_t> codes;
  codes.reserve(glyphs->size());
  for (char32_t glyph : *glyphs) {
    auto code = unicode_to_cp437(glyph);
    if (!code) return std::nullopt;
    codes.push_back(*code);
  }
  return codes;
}

std::string utf8_of(char32_t glyph) {
  std::string out;
  if (glyph < 0x80) {
    out += static_cast<char>(glyph);
  } else if (glyph < 0x800) {
    // Six payload bits go into each continuation byte and the rest into the lead byte: U+00E9
    // becomes 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    out += static_cast<char>(0xC0 | (glyph >> 6));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  } else if (glyph < 0x10000) {
    out += static_cast<char>(0xE0 | (glyph >> 12));
    out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (glyph >> 18));
    out += static_cast<char>(0x80 | ((glyph >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  }
  return out;
}

}  // namespace console
