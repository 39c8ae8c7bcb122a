// The PC keyboard's codes for the Windows console's key events.
#include "wincon/console_keys.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "console/pc_keyboard.hpp"

namespace wincon {

using console::control_key_of;
using console::ControlKey;
using console::ctrl_key;
using console::extended_key;
using console::extended_key_of;
using console::ExtendedKey;
using console::Held;
using console::Key;
using console::typed_key;

namespace {

// clang-format off
constexpr std::array<std::pair<WORD, ExtendedKey>, 22> kExtendedKeys = {{
    {VK_F1, ExtendedKey::kF1},       {VK_F2, ExtendedKey::kF2},       {VK_F3, ExtendedKey::kF3},
    {VK_F4, ExtendedKey::kF4},       {VK_F5, ExtendedKey::kF5},       {VK_F6, ExtendedKey::kF6},
    {VK_F7, ExtendedKey::kF7},       {VK_F8, ExtendedKey::kF8},       {VK_F9, ExtendedKey::kF9},
    {VK_F10, ExtendedKey::kF10},     {VK_F11, ExtendedKey::kF11},     {VK_F12, ExtendedKey::kF12},
    {VK_HOME, ExtendedKey::kHome},   {VK_UP, ExtendedKey::kUp},       {VK_PRIOR, ExtendedKey::kPgUp},
    {VK_LEFT, ExtendedKey::kLeft},   {VK_RIGHT, ExtendedKey::kRight}, {VK_END, ExtendedKey::kEnd},
    {VK_DOWN, ExtendedKey::kDown},   {VK_NEXT, ExtendedKey::kPgDn},
    {VK_INSERT, ExtendedKey::kIns},  {VK_DELETE, ExtendedKey::kDel},
}};
// clang-format on

// The PC's scan codes are the keyboard's own (set 1), which Windows hands on: Alt with a letter
// gave the letter key's scan code, Alt with the digit row 120 onwards.
constexpr WORD kScanOne = 2, kScanZero = 11, kScanMinus = 12, kScanEquals = 13;
constexpr int kAltOne = 120, kAltMinus = 130, kAltEquals = 131;
constexpr std::array<std::pair<WORD, WORD>, 3> kLetterRows = {{{16, 25}, {30, 38}, {44, 50}}};

// The keys besides the letters that the PC gave a control code with Ctrl, by their place (scan
// code), as the character they type on its US keyboard.
constexpr std::array<std::pair<WORD, char>, 6> kControlPlaces = {{
    {3, '2'},
    {7, '6'},
    {12, '-'},
    {26, '['},
    {43, '\\'},
    {27, ']'},
}};

// The keypad's keys, by what they give with Num Lock on and off (not the grey keys, which
// come with ENHANCED_KEY): with Alt held they type a character's number instead.
constexpr std::array<WORD, 20> kKeypadKeys = {
    VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6,
    VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9, VK_INSERT,  VK_END,     VK_DOWN,    VK_NEXT,
    VK_LEFT,    VK_CLEAR,   VK_RIGHT,   VK_HOME,    VK_UP,      VK_PRIOR};

constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
// AltGr comes as right Alt with left Ctrl.
constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;

std::optional<int> alt_scan(WORD scan) {
  for (const auto& [first, last] : kLetterRows) {
    if (scan >= first && scan <= last) return scan;
  }
  if (scan >= kScanOne && scan <= kScanZero) return kAltOne + (scan - kScanOne);
  if (scan == kScanMinus) return kAltMinus;
  if (scan == kScanEquals) return kAltEquals;
  return std::nullopt;
}

std::optional<ExtendedKey> extended_key_for(WORD virtual_key) {
  for (const auto& [key, grey] : kExtendedKeys) {
    if (key == virtual_key) return grey;
  }
  return std::nullopt;
}

bool is_keypad_digit(WORD virtual_key, DWORD control_state) {
  if ((control_state & ENHANCED_KEY) != 0) return false;
  for (const WORD key : kKeypadKeys) {
    if (key == virtual_key) return true;
  }
  return false;
}

bool is_high_surrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

Key key_of_press(WORD virtual_key, WORD scan_code, DWORD control_state) {
  const Held held{.shift = (control_state & SHIFT_PRESSED) != 0,
                  .ctrl = (control_state & kCtrl) != 0,
                  .alt = (control_state & kAlt) != 0};
  if (auto named = extended_key_for(virtual_key)) return extended_key_of(*named, held);
  // Left Alt only: on many layouts the right one is AltGr, which types characters.
  if ((control_state & LEFT_ALT_PRESSED) != 0) {
    if (auto scan = alt_scan(scan_code)) return extended_key(*scan);
  }
  switch (virtual_key) {
    case VK_ESCAPE:
      return control_key_of(ControlKey::kEsc, held);
    case VK_RETURN:
      return control_key_of(ControlKey::kEnter, held);
    case VK_BACK:
      return control_key_of(ControlKey::kBackspace, held);
    case VK_TAB:
      return control_key_of(ControlKey::kTab, held);
    default:
      break;
  }
  // Ctrl with a letter of the layout: its control character; with one of the other keys the PC
  // gave a control code, by its place. Not with AltGr, which types a character.
  if ((control_state & kCtrl) != 0 && (control_state & kAlt) == 0) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
      return ctrl_key(static_cast<char>(virtual_key - 'A' + 'a'));
    }
    for (const auto& [place, c] : kControlPlaces) {
      if (place == scan_code) return ctrl_key(c);
    }
  }
  return {};
}

std::vector<Key> KeyReader::keys_of(const KEY_EVENT_RECORD& event) {
  const auto unit = static_cast<char16_t>(event.uChar.UnicodeChar);
  const DWORD state = event.dwControlKeyState;
  std::vector<Key> keys;
  if (!event.bKeyDown) {
    // Alt+numpad: the character the digits made comes with Alt's release.
    if (event.wVirtualKeyCode == VK_MENU && unit != 0) keys.push_back(typed_key(unit));
    return keys;
  }
  if ((state & kAlt) != 0 && (state & kCtrl) == 0 &&
      is_keypad_digit(event.wVirtualKeyCode, state)) {
    return keys;
  }
  const bool alt_gr = (state & kAltGr) == kAltGr && unit != 0;
  Key key = alt_gr ? Key{} : key_of_press(event.wVirtualKeyCode, event.wVirtualScanCode, state);
  if (key.empty() && unit != 0) {
    if (is_high_surrogate(unit)) {
      high_surrogate_ = unit;
      return keys;
    }
    char32_t glyph = unit;
    if (is_low_surrogate(unit)) {
      if (high_surrogate_ == 0) return keys;
      glyph = 0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) +
              (static_cast<char32_t>(unit) - 0xDC00);
    }
    key = typed_key(glyph);
  }
  high_surrogate_ = 0;
  if (key.empty()) return keys;
  keys.assign(std::max<WORD>(event.wRepeatCount, 1), key);
  return keys;
}

}  // namespace wincon
