// Key strings as the console's key read returns them, and the PC scan codes the program reads.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace console {

// A key read returns "" (no key), one character (an ordinary key) or two characters:
// character 0 followed by the PC scan code (an extended key).
using Key = std::string;

namespace scan {
constexpr int kF1 = 59;       // F1..F10 are 59..68
constexpr int kF11 = 133;     // F11, F12: 133, 134
constexpr int kShiftF1 = 84;  // Shift+F1..F10: 84..93
constexpr int kCtrlF1 = 94;   // Ctrl+F1..F10: 94..103
constexpr int kAltF1 = 104;   // Alt+F1..F10: 104..113
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;
constexpr int kIns = 82;
constexpr int kDel = 83;
// The keys without a character of their own that the PC gave an extended code all the same.
constexpr int kAltBackspace = 14;
constexpr int kShiftTab = 15;
constexpr int kAltEnter = 28;
constexpr int kCtrlTab = 148;
constexpr int kAltTab = 165;
}  // namespace scan

constexpr char kEscChar = 27;
constexpr char kEnterChar = 13;
constexpr char kBackspaceChar = 8;
constexpr char kTabChar = 9;

inline Key extended_key(int scan_code) {
  return Key{'\0', static_cast<char>(scan_code)};
}
inline const Key kEsc{kEscChar};
// A character the PC keyboard had no code for (one outside code page 437, such as "€"): the
// extended key with scan code 0, which no PC key sent, so every screen refuses it with the click.
inline const Key kUnknownKey = extended_key(0);

inline bool is_extended(const Key& key, int scan_code) {
  return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scan_code;
}

// True where `key` is one of `keys` (a screen's list of the keys it reads).
inline bool is_among(const Key& key, const std::vector<Key>& keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Upper-cases every character from "a" to "z", both characters of an extended key included.
inline Key upper_case(Key key) {
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return key;
}

}  // namespace console
