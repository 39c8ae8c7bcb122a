// A line of the screen as words to be read aloud: no frames, no padding.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// `screen_text` (UTF-8, as written on the page) without its box-drawing and shade characters,
// its leading and trailing spaces and its padding dots ("vinden........." reads "vinden.").
// A gap of two or more spaces between words separates items laid out in columns: ", ".
std::string plain_words(std::string_view screen_text);

}  // namespace shell
