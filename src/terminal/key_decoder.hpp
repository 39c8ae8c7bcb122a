// Turns the bytes a terminal sends into the console's key strings: ordinary characters, and
// PC-style extended keys (character 0 and the scan code) from escape sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/keys.hpp"

namespace terminal {

class KeyDecoder {
 public:
  // The longest escape sequence held whole; a longer one is skipped to its end and dropped.
  static constexpr std::size_t kMaxSequenceBytes = 32;

  // Raw bytes as read from the terminal, in any pieces.
  void feed(std::string_view bytes);
  // The next complete key, or "" if none is complete yet.
  console::Key next();
  // True while bytes are held that may still grow into a sequence (a lone ESC, a cut-off
  // sequence): the caller calls flush() once the Esc delay has passed with nothing more.
  bool pending() const;
  // No more bytes are coming for now: a lone ESC becomes Esc; a cut-off sequence is dropped.
  void flush();
  // How many bytes of an unfinished sequence or character are held (never above the maximum).
  std::size_t held_bytes() const { return sequence_.size(); }
  // How many decoded keys wait to be taken with next().
  std::size_t queued_keys() const { return keys_.size(); }

 private:
  enum class State {
    kGround,
    kEscape,        // ESC seen: a lone Esc, an Alt key or the start of a sequence
    kCsi,           // ESC [ and its parameter bytes
    kSkip,          // an over-long CSI or SS3, dropped up to its final byte
    kLinuxF,        // ESC [ [ of the Linux console's F1 to F5
    kMouse,         // ESC [ M and the three raw bytes of a mouse report
    kSs3,           // ESC O and its parameter bytes
    kString,        // ESC P, ESC ] or ESC _: a device, operating system or program string
    kStringEscape,  // ESC inside such a string: ST (ESC \) or the start of something new
    kUtf8,          // the continuation bytes of a multi-byte character
  };

  void take(std::uint8_t byte);
  void take_ground(std::uint8_t byte);
  void take_escape(std::uint8_t byte);
  void take_csi(std::uint8_t byte);
  void take_ss3(std::uint8_t byte);
  void take_parameter(std::uint8_t byte);
  void take_skip(std::uint8_t byte);
  void take_string(std::uint8_t byte);
  void take_utf8(std::uint8_t byte);
  void start_utf8(std::uint8_t lead, bool keep);
  // Ends an unfinished sequence: what a bare introducer stood for (an Alt key) is delivered,
  // anything longer is dropped.
  void cut_off();
  // Queues a key; "" (a sequence that is no key) is dropped.
  void push(console::Key key);
  void enter(State state);

  State state_ = State::kGround;
  std::string sequence_;  // parameter bytes of a CSI or SS3, or the bytes of a UTF-8 character
  std::uint8_t introducer_ = 0;   // the byte after ESC that opened a string
  bool string_has_body_ = false;  // a string that held more than its introducer
  int mouse_bytes_left_ = 0;
  int utf8_bytes_left_ = 0;
  bool utf8_keep_ = true;  // false for a character typed with Alt, which has no PC key
  std::deque<console::Key> keys_;
};

}  // namespace terminal
