// Words to be read aloud: a line of the screen without its frames and padding, and sentences
// put together from the program's numbers.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// `screen_text` (UTF-8, as written on the page) without its box-drawing and shade characters,
// its leading and trailing spaces and its padding dots ("vinden........." reads "vinden.").
// A gap of two or more spaces between words separates items laid out in columns: ", ".
std::string plain_words(std::string_view screen_text);

// A sentence built up in place, piece by piece: `Sentence() << "Rij " << r << ": "`.
class Sentence {
 public:
  Sentence& operator<<(std::string_view text);
  Sentence& operator<<(int number);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace shell
