// The Windows console's key events as the PC's key strings, the same the terminal and the window
// give: characters as the player's layout types them, extended keys by the key pressed.
#pragma once

#include <windows.h>

#include <vector>

#include "console/keys.hpp"

namespace wincon {

// Reads key events one after another: a character beyond the 16-bit range comes as two events
// (a surrogate pair), whose first is kept until the second completes it.
class KeyReader {
 public:
  // The keys one event gives: none for a release, a modifier alone, a dead key or a digit of
  // Alt+numpad; the character Alt+numpad made when Alt is let go; otherwise the key, as many
  // times as the event repeats it.
  std::vector<console::Key> keys_of(const KEY_EVENT_RECORD& event);

 private:
  char16_t high_surrogate_ = 0;
};

// The key a press gives by itself, whatever character it types: Esc, Enter, Backspace and Tab,
// the grey keys, F1 to F12 with Shift, Ctrl or Alt, left Alt and Ctrl with a letter or digit.
// "" where the press types a character, or is no key of the PC at all.
console::Key key_of_press(WORD virtual_key, WORD scan_code, DWORD control_state);

}  // namespace wincon
