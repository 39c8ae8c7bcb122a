// Code page 437: the page's character codes and the Unicode glyphs they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The glyph of a code, as a code page 437 display showed it (0 is a blank, 1-31 and 127 the
// display's symbols such as the smiley and the house).
char32_t cp437_to_unicode(std::uint8_t code);
// The code that shows `glyph`; control characters 1-31 count as the display symbols too.
std::optional<std::uint8_t> unicode_to_cp437(char32_t glyph);
// UTF-8 text to codes; nullopt if the text is not valid UTF-8 or has a glyph the code page lacks.
std::optional<std::vector<std::uint8_t>> encode_cp437(std::string_view utf8);
// A plain ASCII stand-in of the same shape, for terminals that cannot show the glyph.
char cp437_to_ascii(std::uint8_t code);
// UTF-8 text as its characters; nullopt if it is not valid UTF-8.
std::optional<std::u32string> decode_utf8(std::string_view utf8);
// A glyph as UTF-8.
std::string utf8_of(char32_t glyph);

}  // namespace console
