// The PC keyboard's numbering of the keys without a character (F1 to F12 and the grey keys),
// of Alt with a character key, and the keys that typed text gives: what every front end turns its
// own key events into.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "console/keys.hpp"

namespace console {

// The keys that send an extended code without a character: the function keys and the grey keys.
// clang-format off
enum class ExtendedKey { kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
                         kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel };
// clang-format on

// The modifiers the PC numbered keys by.
struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The extended key for `key` with `held`, as the PC numbered it (Alt before Ctrl before Shift;
// Shift leaves the grey keys as they are).
Key extended_key_of(ExtendedKey key, Held held = {});
// F1 for 0, F2 for 1, ... F12 for 11.
ExtendedKey function_key(int index);

// The keys with a control character of their own.
enum class ControlKey { kEsc, kEnter, kBackspace, kTab };

// What Esc, Enter, Backspace and Tab gave with `held`: Esc always itself; Enter and Backspace
// their character, with Ctrl line feed and DEL, with Alt an extended key; Tab its character,
// with Shift, Ctrl or Alt an extended key each (Alt before Ctrl before Shift).
Key control_key_of(ControlKey key, Held held = {});

// The PC's scan code for Alt with the key that types `c` on its keyboard (letters in either
// case, digits, "-" and "="), where it had one.
std::optional<int> alt_scan_code(char c);

// The PC's key for Ctrl with the key that types `c` (on its US keyboard, with or without Shift):
// the control code of a letter, Ctrl+2 as the extended key 3 (a NUL character on the PC), and
// Ctrl+6, Ctrl+-, Ctrl+[ (Esc's code), Ctrl+\ and Ctrl+] as their control codes. "" where the
// PC gave Ctrl with that key no code.
Key ctrl_key(char c);

// The key a character typed as text gives (a letter of the player's layout, a glyph from a
// compose key or a character picker, an emoji): its code page 437 code where the code is a
// glyph; otherwise kUnknownKey, which every screen refuses with the click. A glyph whose code is
// a control code ("←" is 27, Esc's code; "♪" 13, Enter's) is text the player typed, never that
// control key. A mark that only joins or changes the character before it (a variation selector,
// a skin tone, the zero-width joiner, a combining accent) is no key of its own: "".
Key typed_key(char32_t glyph);

// The keys UTF-8 text types, by typed_key, one per character; none where the text is not
// valid UTF-8.
std::vector<Key> typed_keys(std::string_view utf8);

}  // namespace console
