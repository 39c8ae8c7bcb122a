// Turning a line drawn for the eye into one for the ear.
#include "shell/plain_words.hpp"

#include <charconv>

namespace shell {

namespace {

// U+2500 to U+259F (box drawing, blocks, shades) are E2 94 80 to E2 96 9F in UTF-8.
constexpr unsigned char kFrameLead = 0xE2;
constexpr unsigned char kFrameFirst = 0x94;
constexpr unsigned char kFrameLast = 0x96;
constexpr std::size_t kFrameBytes = 3;

bool frame_at(std::string_view text, std::size_t i) {
  if (i + kFrameBytes > text.size()) return false;
  const auto lead = static_cast<unsigned char>(text[i]);
  const auto second = static_cast<unsigned char>(text[i + 1]);
  return lead == kFrameLead && second >= kFrameFirst && second <= kFrameLast;
}

}  // namespace

std::string plain_words(std::string_view screen_text) {
  std::string out;
  int spaces = 0;  // blanks (and frame glyphs) since the last word's end
  for (std::size_t i = 0; i < screen_text.size();) {
    if (frame_at(screen_text, i)) {
      ++spaces;
      i += kFrameBytes;
      continue;
    }
    const char ch = screen_text[i++];
    if (ch == ' ') {
      ++spaces;
      continue;
    }
    // Padding dots: one stays, however many there are.
    if (ch == '.' && spaces == 0 && !out.empty() && out.back() == '.') continue;
    if (!out.empty() && spaces > 0) out += spaces > 1 ? ", " : " ";
    spaces = 0;
    out += ch;
  }
  return out;
}

Sentence& Sentence::operator<<(std::string_view text) {
  text_.append(text);
  return *this;
}

Sentence& Sentence::operator<<(int number) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  text_.append(digits, end);
  return *this;
}

}  // namespace shell
