// Splits terminal input into keys byte by byte: finds where each escape sequence ends (whatever
// it is), decodes UTF-8 into code page 437, and holds no more than one short sequence at a time.
#include "terminal/key_decoder.hpp"

#include <array>

#include "console/pc_keyboard.hpp"
#include "terminal/key_sequences.hpp"

namespace terminal {

using console::kBackspaceChar;
using console::kEnterChar;
using console::kEsc;
using console::Key;
using console::typed_key;

namespace {

constexpr std::uint8_t kNul = 0x00;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kBs = 0x08;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kCan = 0x18;
constexpr std::uint8_t kSub = 0x1A;
constexpr std::uint8_t kEscByte = 0x1B;
constexpr std::uint8_t kDelByte = 0x7F;
constexpr std::uint8_t kFirstPrintable = 0x20;
constexpr std::uint8_t kFirstFinal = 0x40;  // CSI and SS3 end on 0x40..0x7E
constexpr std::uint8_t kLastFinal = 0x7E;
constexpr std::uint8_t kFirstCodePageGlyph = 0x80;
constexpr int kMouseReportBytes = 3;

bool is_final(std::uint8_t byte) {
  return byte >= kFirstFinal && byte <= kLastFinal;
}
bool is_parameter(std::uint8_t byte) {
  return byte >= kFirstPrintable && byte < kFirstFinal;
}
bool is_utf8_lead(std::uint8_t byte) {
  return byte >= 0xC2 && byte <= 0xF4;
}

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) take(static_cast<std::uint8_t>(c));
}

Key KeyDecoder::next() {
  if (keys_.empty()) return {};
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool KeyDecoder::pending() const {
  return state_ != State::kGround;
}

void KeyDecoder::flush() {
  cut_off();
}

void KeyDecoder::enter(State state) {
  state_ = state;
  sequence_.clear();
}

void KeyDecoder::push(Key key) {
  if (!key.empty()) keys_.push_back(std::move(key));
}

void KeyDecoder::cut_off() {
  if (state_ == State::kEscape) push(kEsc);
  if (state_ == State::kCsi && sequence_.empty()) push(decode_alt('['));
  if (state_ == State::kSs3 && sequence_.empty()) push(decode_alt('O'));
  if (state_ == State::kString && !string_has_body_) push(decode_alt(introducer_));
  enter(State::kGround);
}

void KeyDecoder::take(std::uint8_t byte) {
  switch (state_) {
    case State::kGround:
      return take_ground(byte);
    case State::kEscape:
      return take_escape(byte);
    case State::kCsi:
      return take_csi(byte);
    case State::kSs3:
      return take_ss3(byte);
    case State::kSkip:
      return take_skip(byte);
    case State::kLinuxF:
      enter(State::kGround);
      if (byte >= kFirstPrintable && byte <= kLastFinal)
        return push(decode_linux_function_key(byte));
      return take_ground(byte);
    case State::kMouse:
      if (--mouse_bytes_left_ == 0) enter(State::kGround);
      return;
    case State::kString:
    case State::kStringEscape:
      return take_string(byte);
    case State::kUtf8:
      return take_utf8(byte);
  }
}

void KeyDecoder::take_ground(std::uint8_t byte) {
  if (byte == kEscByte) return enter(State::kEscape);
  if (byte == kNul) return push(console::ctrl_key('@'));  // Ctrl+2, or Ctrl+Space
  if (byte == kCr || byte == kLf) return push(Key{kEnterChar});
  if (byte == kBs || byte == kDelByte) return push(Key{kBackspaceChar});
  if (byte < kFirstCodePageGlyph) return push(Key{static_cast<char>(byte)});
  if (is_utf8_lead(byte)) start_utf8(byte, true);
  // a stray continuation byte, or one that UTF-8 never uses, is dropped
}

void KeyDecoder::take_escape(std::uint8_t byte) {
  if (byte == kEscByte) return push(kEsc);  // the first ESC was Esc; the second starts anew
  if (byte == '[') return enter(State::kCsi);
  if (byte == 'O') return enter(State::kSs3);
  if (byte == 'P' || byte == ']' || byte == '_') {
    enter(State::kString);
    introducer_ = byte;
    string_has_body_ = false;
    return;
  }
  enter(State::kGround);
  if (is_utf8_lead(byte)) return start_utf8(byte, false);
  if (byte < kFirstCodePageGlyph) push(decode_alt(byte));
}

void KeyDecoder::take_csi(std::uint8_t byte) {
  if (sequence_.empty() && byte == '[') return enter(State::kLinuxF);
  if (sequence_.empty() && byte == 'M') {
    mouse_bytes_left_ = kMouseReportBytes;
    return enter(State::kMouse);
  }
  // rxvt's Shift keys end on '$', which is otherwise an intermediate byte.
  const bool rxvt_shift = byte == '$' && all_digits(sequence_);
  if (is_final(byte) || rxvt_shift) {
    const Key key = decode_csi(sequence_, static_cast<char>(byte));
    enter(State::kGround);
    return push(key);
  }
  take_parameter(byte);
}

void KeyDecoder::take_ss3(std::uint8_t byte) {
  if (is_final(byte)) {
    const Key key = decode_ss3(sequence_, static_cast<char>(byte));
    enter(State::kGround);
    return push(key);
  }
  take_parameter(byte);
}

// A parameter byte is held up to the limit; past it the sequence is skipped to its end. Any
// other byte cuts the sequence off and counts on its own.
void KeyDecoder::take_parameter(std::uint8_t byte) {
  if (!is_parameter(byte)) {
    cut_off();
    return take_ground(byte);
  }
  if (sequence_.size() >= kMaxSequenceBytes) return enter(State::kSkip);
  sequence_.push_back(static_cast<char>(byte));
}

void KeyDecoder::take_skip(std::uint8_t byte) {
  if (is_parameter(byte)) return;
  enter(State::kGround);
  if (!is_final(byte)) take_ground(byte);
}

// A string ends on BEL or ST and is dropped whole without being held; CAN and SUB cancel it.
void KeyDecoder::take_string(std::uint8_t byte) {
  if (state_ == State::kStringEscape) {
    if (byte == '\\') return enter(State::kGround);
    enter(State::kEscape);  // the ESC began something new
    return take_escape(byte);
  }
  if (byte == kBel || byte == kCan || byte == kSub) return enter(State::kGround);
  if (byte == kEscByte) {
    if (string_has_body_) return enter(State::kStringEscape);
    cut_off();  // ESC P then ESC: Alt+P, then a new ESC
    return enter(State::kEscape);
  }
  string_has_body_ = true;
}

void KeyDecoder::start_utf8(std::uint8_t lead, bool keep) {
  enter(State::kUtf8);
  sequence_.push_back(static_cast<char>(lead));
  utf8_keep_ = keep;
  utf8_bytes_left_ = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
}

void KeyDecoder::take_utf8(std::uint8_t byte) {
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  const auto lead = static_cast<std::uint8_t>(sequence_[0]);
  const bool second = sequence_.size() == 1;
  const std::uint8_t low = second && lead == 0xE0 ? 0xA0 : second && lead == 0xF0 ? 0x90 : 0x80;
  const std::uint8_t high = second && lead == 0xED ? 0x9F : second && lead == 0xF4 ? 0x8F : 0xBF;
  if (byte < low || byte > high) {
    enter(State::kGround);
    return take_ground(byte);
  }
  sequence_.push_back(static_cast<char>(byte));
  if (--utf8_bytes_left_ > 0) return;
  constexpr std::array<std::uint8_t, 4> kLeadBits = {0, 0x1F, 0x0F, 0x07};
  constexpr std::uint8_t kContinuationBits = 0x3F;
  constexpr int kBitsPerContinuation = 6;
  char32_t glyph = lead & kLeadBits[sequence_.size() - 1];
  for (std::size_t i = 1; i < sequence_.size(); ++i) {
    glyph = (glyph << kBitsPerContinuation) |
            (static_cast<std::uint8_t>(sequence_[i]) & kContinuationBits);
  }
  enter(State::kGround);
  if (!utf8_keep_) return;  // typed with Alt: the PC had no such key
  push(typed_key(glyph));
}

}  // namespace terminal
