// Turns the bytes a terminal sends into the console's key strings: ordinary characters, and
// PC-style extended keys (character 0 and the scan code) from escape sequences.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console/keys.hpp"

namespace console {

class KeyDecoder {
 public:
  // Raw bytes as read from the terminal, in any pieces.
  void feed(std::string_view bytes);
  // The next complete key, or "" if none is complete yet.
  Key next();
  // True while bytes are held that may still grow into a sequence (a lone ESC, a cut-off
  // sequence): the caller calls flush() once the Esc delay has passed with nothing more.
  bool pending() const;
  // No more bytes are coming for now: a lone ESC becomes Esc; a cut-off sequence is dropped.
  void flush();

 private:
  void decode();
  std::string bytes_;
  std::deque<Key> keys_;
};

}  // namespace console
