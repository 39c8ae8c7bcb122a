// Browser key names onto the PC keyboard's characters and scan codes, modifiers included.
#include "web/web_keys.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "console/pc_keyboard.hpp"

namespace console {

namespace {

using web_modifier::kAlt;
using web_modifier::kCtrl;
using web_modifier::kMeta;
using web_modifier::kShift;

constexpr int kCtrlLetterBase = 'a' - 1;
constexpr int kCtrlEnterChar = 10;
constexpr int kCtrlBackspaceChar = 127;
constexpr int kAltBackspaceScan = 14;
constexpr int kShiftTabScan = 15;
constexpr int kAltEnterScan = 28;
constexpr int kCtrlTabScan = 148;
constexpr int kAltTabScan = 165;

struct NamedKey {
  std::string_view name;
  GreyKey key;
};

// The keys without a character, by the browser's names.
constexpr std::array<NamedKey, 22> kNamedKeys = {{
    {"F1", GreyKey::kF1},
    {"F2", GreyKey::kF2},
    {"F3", GreyKey::kF3},
    {"F4", GreyKey::kF4},
    {"F5", GreyKey::kF5},
    {"F6", GreyKey::kF6},
    {"F7", GreyKey::kF7},
    {"F8", GreyKey::kF8},
    {"F9", GreyKey::kF9},
    {"F10", GreyKey::kF10},
    {"F11", GreyKey::kF11},
    {"F12", GreyKey::kF12},
    {"Home", GreyKey::kHome},
    {"ArrowUp", GreyKey::kUp},
    {"PageUp", GreyKey::kPgUp},
    {"ArrowLeft", GreyKey::kLeft},
    {"ArrowRight", GreyKey::kRight},
    {"End", GreyKey::kEnd},
    {"ArrowDown", GreyKey::kDown},
    {"PageDown", GreyKey::kPgDn},
    {"Insert", GreyKey::kIns},
    {"Delete", GreyKey::kDel},
}};

std::optional<GreyKey> named_key(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) return key.key;
  }
  return std::nullopt;
}

// Alt with the key that types `c`, where the PC had a code for it.
Key alt_character(char c) {
  if (auto scan = alt_scan_code(c)) return extended_key(*scan);
  return {};
}

// A key that types a character: the character as typed text (typed_key), or what Ctrl and Alt
// make of it. A key's own name ("Shift", "Dead") is several plain ASCII letters, and so none;
// other text of several characters (a flag, two regional letters) is one key the PC lacked.
Key character_key(std::string_view text, int modifiers) {
  const std::vector<Key> typed = typed_keys(text);
  const bool name = std::all_of(text.begin(), text.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (typed.empty() || (typed.size() > 1 && name)) return {};
  const Key key = typed.size() == 1 ? typed.front() : kUnknownKey;
  // Ctrl and Alt together type the third character of a key (AltGr on many layouts): the browser
  // has already put that character in `key`.
  if ((modifiers & kCtrl) && (modifiers & kAlt)) return key;
  // With Ctrl or Alt, a character the PC keyboard could not type is no key at all.
  if (key.size() != 1) return (modifiers & (kCtrl | kAlt)) ? Key{} : key;
  const char c = key[0];
  if (modifiers & kAlt) return alt_character(c);
  if (modifiers & kCtrl) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower >= 'a' && lower <= 'z') return Key{static_cast<char>(lower - kCtrlLetterBase)};
    return {};
  }
  return key;
}

// Esc, Enter, Backspace and Tab: characters of their own, extended keys with some modifiers.
std::optional<Key> control_key(std::string_view name, int modifiers) {
  const bool alt = (modifiers & kAlt) != 0;
  const bool ctrl = (modifiers & kCtrl) != 0;
  if (name == "Escape") return kEsc;
  if (name == "Enter") {
    if (alt) return extended_key(kAltEnterScan);
    return Key{static_cast<char>(ctrl ? kCtrlEnterChar : kEnterChar)};
  }
  if (name == "Backspace") {
    if (alt) return extended_key(kAltBackspaceScan);
    return Key{static_cast<char>(ctrl ? kCtrlBackspaceChar : kBackspaceChar)};
  }
  if (name == "Tab") {
    if (alt) return extended_key(kAltTabScan);
    if (ctrl) return extended_key(kCtrlTabScan);
    if (modifiers & kShift) return extended_key(kShiftTabScan);
    return Key{kTabChar};
  }
  return std::nullopt;
}

}  // namespace

Key web_key(std::string_view name, int modifiers) {
  // The system's key: whatever it does belongs to the browser and the desktop.
  if (modifiers & kMeta) return {};
  if (auto grey = named_key(name)) {
    return grey_key(*grey, Held{.shift = (modifiers & kShift) != 0,
                                .ctrl = (modifiers & kCtrl) != 0,
                                .alt = (modifiers & kAlt) != 0});
  }
  if (auto key = control_key(name, modifiers)) return *key;
  // Names of keys without a character ("Shift", "Dead", "CapsLock"...) are longer than one
  // glyph, and so are not found in the code page.
  return character_key(name, modifiers);
}

bool game_reads(const Key& key) {
  if (key.size() == 2 && key[0] == '\0') {
    for (int scan_code :
         {scan::kF1, scan::kUp, scan::kPgUp, scan::kLeft, scan::kRight, scan::kDown, scan::kPgDn}) {
      if (is_extended(key, scan_code)) return true;
    }
    return false;
  }
  if (key.size() != 1) return false;
  const char c = key[0];
  return c == kEscChar || c == kEnterChar || c == ' ' || (c >= '0' && c <= '9') || c == 'j' ||
         c == 'J' || c == 'n' || c == 'N';
}

}  // namespace console
