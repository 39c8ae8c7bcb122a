// Browser key names onto the PC keyboard's characters and scan codes, modifiers included.
#include "web/web_keys.hpp"

#include <array>
#include <optional>
#include <string>

#include "console/cp437.hpp"

namespace console {

namespace {

using web_modifier::kAlt;
using web_modifier::kCtrl;
using web_modifier::kMeta;
using web_modifier::kShift;

constexpr int kFunctionKeys = 10;  // F1 to F10 share one numbering; F11 and F12 came later
constexpr int kCtrlLetterBase = 'a' - 1;
constexpr int kCtrlEnterChar = 10;
constexpr int kCtrlBackspaceChar = 127;
constexpr int kAltBackspaceScan = 14;
constexpr int kShiftTabScan = 15;
constexpr int kAltEnterScan = 28;
constexpr int kCtrlTabScan = 148;
constexpr int kAltTabScan = 165;
constexpr int kAltDigitOneScan = 120;  // Alt+1..9, then Alt+0
constexpr int kAltZeroScan = 129;

struct ScanCodes {
  int plain, shift, ctrl, alt;
};

struct NamedKey {
  std::string_view name;
  ScanCodes codes;
};

// The keys without a character, as the PC numbered them; Shift leaves the grey keys as they are.
constexpr std::array<NamedKey, 12> kNamedKeys = {{
    {"F11", {scan::kF11, 135, 137, 139}},
    {"F12", {134, 136, 138, 140}},
    {"Home", {scan::kHome, scan::kHome, 119, 151}},
    {"ArrowUp", {scan::kUp, scan::kUp, 141, 152}},
    {"PageUp", {scan::kPgUp, scan::kPgUp, 132, 153}},
    {"ArrowLeft", {scan::kLeft, scan::kLeft, 115, 155}},
    {"ArrowRight", {scan::kRight, scan::kRight, 116, 157}},
    {"End", {scan::kEnd, scan::kEnd, 117, 159}},
    {"ArrowDown", {scan::kDown, scan::kDown, 145, 160}},
    {"PageDown", {scan::kPgDn, scan::kPgDn, 118, 161}},
    {"Insert", {scan::kIns, scan::kIns, 146, 162}},
    {"Delete", {scan::kDel, scan::kDel, 147, 163}},
}};

// The PC keyboard's own order of precedence: Alt before Ctrl before Shift.
Key with_modifiers(const ScanCodes& codes, int modifiers) {
  if (modifiers & kAlt) return extended_key(codes.alt);
  if (modifiers & kCtrl) return extended_key(codes.ctrl);
  if (modifiers & kShift) return extended_key(codes.shift);
  return extended_key(codes.plain);
}

// "F1" to "F10".
std::optional<ScanCodes> function_key(std::string_view name) {
  for (int i = 0; i < kFunctionKeys; ++i) {
    if (name == "F" + std::to_string(i + 1)) {
      return ScanCodes{scan::kF1 + i, scan::kShiftF1 + i, scan::kCtrlF1 + i, scan::kAltF1 + i};
    }
  }
  return std::nullopt;
}

std::optional<ScanCodes> named_key(std::string_view name) {
  if (auto codes = function_key(name)) return codes;
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) return key.codes;
  }
  return std::nullopt;
}

// The PC's scan code for Alt with the key that types `c`, where it had one.
Key alt_character(char c) {
  constexpr std::array<std::pair<std::string_view, int>, 3> kLetterRows = {
      {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}}};
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const auto& [row, first_scan] : kLetterRows) {
    if (auto at = row.find(lower); at != std::string_view::npos) {
      return extended_key(first_scan + static_cast<int>(at));
    }
  }
  if (c >= '1' && c <= '9') return extended_key(kAltDigitOneScan + (c - '1'));
  if (c == '0') return extended_key(kAltZeroScan);
  return {};
}

// A key that types a character: the character in code page 437, or what Ctrl and Alt make of it.
Key character_key(std::string_view text, int modifiers) {
  const auto codes = encode_cp437(text);
  if (!codes || codes->size() != 1 || (*codes)[0] < ' ') return {};
  const char c = static_cast<char>((*codes)[0]);
  // Ctrl and Alt together type the third character of a key (AltGr on many layouts): the browser
  // has already put that character in `key`.
  if ((modifiers & kCtrl) && (modifiers & kAlt)) return Key{c};
  if (modifiers & kAlt) return alt_character(c);
  if (modifiers & kCtrl) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower >= 'a' && lower <= 'z') return Key{static_cast<char>(lower - kCtrlLetterBase)};
    return {};
  }
  return Key{c};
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
  if (auto codes = named_key(name)) return with_modifiers(*codes, modifiers);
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
