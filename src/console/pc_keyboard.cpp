// The PC keyboard's numbering of the keys without a character (F1 to F12 and the grey keys),
// of Alt with a character key, and the keys that typed text gives: what every front end turns its
// own key events into.
#include "console/pc_keyboard.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "console/cp437.hpp"

namespace console {

namespace {

struct ScanCodes {
  int plain, shift, ctrl, alt;
};

// In the order of ExtendedKey.
constexpr std::array<ScanCodes, 22> kScanCodes = {{
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
    {71, 71, 119, 151}, {72, 72, 141, 152}, {73, 73, 132, 153},   {75, 75, 115, 155},
    {77, 77, 116, 157}, {79, 79, 117, 159}, {80, 80, 145, 160},   {81, 81, 118, 161},
    {82, 82, 146, 162}, {83, 83, 147, 163},
}};

constexpr int kAltDigitOneScan = 120;  // Alt+1..9, then Alt+0, Alt+- and Alt+=
constexpr int kAltZeroScan = 129;
constexpr int kAltMinusScan = 130;
constexpr int kAltEqualsScan = 131;

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastPrintable = 0x7E;
constexpr std::uint8_t kFirstHighGlyph = 0x80;

struct Range {
  char32_t first, last;
};

// Characters that only join or change the one before them.
constexpr std::array<Range, 8> kJoiningMarks = {{
    {0x0300, 0x036F},    // combining accents
    {0x1AB0, 0x1AFF},    // more of them
    {0x200D, 0x200D},    // the zero-width joiner of emoji sequences
    {0x20D0, 0x20FF},    // combining marks for symbols (the keycap of "1️⃣")
    {0xFE00, 0xFE0F},    // variation selectors (text or emoji style)
    {0x1F3FB, 0x1F3FF},  // skin tones
    {0xE0020, 0xE007F},  // the tags of subdivision flags
    {0xE0100, 0xE01EF},  // more variation selectors
}};

bool is_joining_mark(char32_t glyph) {
  for (const Range& range : kJoiningMarks) {
    if (glyph >= range.first && glyph <= range.last) return true;
  }
  return false;
}

}  // namespace

Key extended_key_of(ExtendedKey key, Held held) {
  const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(key)];
  if (held.alt) return extended_key(codes.alt);
  if (held.ctrl) return extended_key(codes.ctrl);
  if (held.shift) return extended_key(codes.shift);
  return extended_key(codes.plain);
}

ExtendedKey function_key(int index) {
  return static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::kF1) + index);
}

Key control_key_of(ControlKey key, Held held) {
  constexpr char kLineFeed = 10;
  constexpr char kDelete = 127;
  switch (key) {
    case ControlKey::kEsc:
      return kEsc;
    case ControlKey::kEnter:
      if (held.alt) return extended_key(scan::kAltEnter);
      return Key{held.ctrl ? kLineFeed : kEnterChar};
    case ControlKey::kBackspace:
      if (held.alt) return extended_key(scan::kAltBackspace);
      return Key{held.ctrl ? kDelete : kBackspaceChar};
    case ControlKey::kTab:
      if (held.alt) return extended_key(scan::kAltTab);
      if (held.ctrl) return extended_key(scan::kCtrlTab);
      if (held.shift) return extended_key(scan::kShiftTab);
      return Key{kTabChar};
  }
  return {};
}

std::optional<int> alt_scan_code(char c) {
  // The PC numbered the keys by their place, row by row.
  constexpr std::array<std::pair<std::string_view, int>, 3> kLetterRows = {
      {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}}};
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const auto& [row, first_scan] : kLetterRows) {
    if (auto at = row.find(lower); at != std::string_view::npos) {
      return first_scan + static_cast<int>(at);
    }
  }
  if (c >= '1' && c <= '9') return kAltDigitOneScan + (c - '1');
  if (c == '0') return kAltZeroScan;
  if (c == '-') return kAltMinusScan;
  if (c == '=') return kAltEqualsScan;
  return std::nullopt;
}

Key ctrl_key(char c) {
  if (c >= 'a' && c <= 'z') return Key{static_cast<char>(c - 'a' + 1)};
  if (c >= 'A' && c <= 'Z') return Key{static_cast<char>(c - 'A' + 1)};
  constexpr int kCtrlTwoScan = 3;
  if (c == '2' || c == '@') return extended_key(kCtrlTwoScan);
  // Each key with its shifted character, and the control code the PC gave with Ctrl.
  constexpr std::array<std::pair<std::string_view, char>, 5> kControlCodes = {{
      {"6^", 30},
      {"-_", 31},
      {"[{", 27},
      {"\\|", 28},
      {"]}", 29},
  }};
  for (const auto& [characters, code] : kControlCodes) {
    if (characters.find(c) != std::string_view::npos) return Key{code};
  }
  return {};
}

Key typed_key(char32_t glyph) {
  if (glyph >= kFirstPrintable && glyph <= kLastPrintable) return Key{static_cast<char>(glyph)};
  if (is_joining_mark(glyph)) return {};
  // Below 0x80 only the control codes are left (and 127, the house): those codes are keys of
  // their own on the PC, so the glyphs that share them are refused.
  if (const auto code = unicode_to_cp437(glyph); code && *code >= kFirstHighGlyph) {
    return Key{static_cast<char>(*code)};
  }
  return kUnknownKey;
}

std::vector<Key> typed_keys(std::string_view utf8) {
  std::vector<Key> keys;
  const auto glyphs = decode_utf8(utf8);
  if (!glyphs) return keys;
  for (char32_t glyph : *glyphs) {
    if (Key key = typed_key(glyph); !key.empty()) keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace console
