// Maps complete escape sequences onto PC keys, so the decoder only has to find where they end.
#include "terminal/key_sequences.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "console/pc_keyboard.hpp"

namespace terminal {

using console::alt_scan_code;
using console::extended_key;
using console::extended_key_of;
using console::ExtendedKey;
using console::function_key;
using console::Held;
using console::kEnterChar;
using console::Key;

namespace {

constexpr std::uint8_t kBs = 0x08;
constexpr std::uint8_t kHt = 0x09;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kDelByte = 0x7F;

constexpr int kMaxParameter = 9999;  // keeps a long digit run from overflowing

// xterm's modifier parameter is 1 + these bits.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;
constexpr int kMaxModifierParameter = 16;

// xterm's modifier bits as the PC keyboard's.
Key pc_key(ExtendedKey key, int modifiers) {
  return extended_key_of(key, Held{.shift = (modifiers & kShift) != 0,
                                   .ctrl = (modifiers & kCtrl) != 0,
                                   .alt = (modifiers & (kAlt | kMeta)) != 0});
}

// Digits separated by ';', at most two numbers; an empty number is -1.
struct Parameters {
  bool valid = true;
  int count = 0;
  std::array<int, 2> values{-1, -1};
};

Parameters parse_parameters(std::string_view text) {
  Parameters p;
  if (text.empty()) return p;
  p.count = 1;
  for (char c : text) {
    if (c == ';') {
      if (p.count == static_cast<int>(p.values.size())) return Parameters{false};
      ++p.count;
    } else if (c >= '0' && c <= '9') {
      int& value = p.values[p.count - 1];
      value = std::min(kMaxParameter, std::max(value, 0) * 10 + (c - '0'));
    } else {
      return Parameters{false};  // private markers, intermediates, sub-parameters
    }
  }
  return p;
}

// The modifier bits of xterm's parameter; nullopt for a value it never sends.
std::optional<int> modifier_bits(int parameter) {
  if (parameter < 0) return 0;
  if (parameter < 1 || parameter > kMaxModifierParameter) return std::nullopt;
  return parameter - 1;
}

// Final letters shared by CSI and SS3: cursor keys, Home, End and F1 to F4.
std::optional<ExtendedKey> letter_key(char final) {
  constexpr std::string_view kFinals = "ABCDHFPQRS";
  constexpr std::array<ExtendedKey, kFinals.size()> kKeys = {
      ExtendedKey::kUp,   ExtendedKey::kDown, ExtendedKey::kRight, ExtendedKey::kLeft,
      ExtendedKey::kHome, ExtendedKey::kEnd,  ExtendedKey::kF1,    ExtendedKey::kF2,
      ExtendedKey::kF3,   ExtendedKey::kF4};
  const auto at = kFinals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return kKeys[at];
}

// rxvt's lower-case cursor finals: with Shift after CSI, with Ctrl after SS3.
std::optional<ExtendedKey> rxvt_arrow(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return letter_key(static_cast<char>(final - 'a' + 'A'));
}

struct NumberedKey {
  int number;
  ExtendedKey key;
  int modifiers;
};

// The numbers of CSI n ~ across xterm, screen, the Linux console and rxvt. 25 to 34 are the
// Linux console's and rxvt's Shift+F3 to Shift+F10 (their Shift+F1 and F2 equal F11 and F12).
// Bracketed paste's 200 and 201 are not keys.
// clang-format off
constexpr std::array<NumberedKey, 28> kNumberedKeys = {{
    {1, ExtendedKey::kHome, 0}, {2, ExtendedKey::kIns, 0}, {3, ExtendedKey::kDel, 0}, {4, ExtendedKey::kEnd, 0},
    {5, ExtendedKey::kPgUp, 0}, {6, ExtendedKey::kPgDn, 0}, {7, ExtendedKey::kHome, 0}, {8, ExtendedKey::kEnd, 0},
    {11, ExtendedKey::kF1, 0}, {12, ExtendedKey::kF2, 0}, {13, ExtendedKey::kF3, 0}, {14, ExtendedKey::kF4, 0}, {15, ExtendedKey::kF5, 0},
    {17, ExtendedKey::kF6, 0}, {18, ExtendedKey::kF7, 0}, {19, ExtendedKey::kF8, 0}, {20, ExtendedKey::kF9, 0}, {21, ExtendedKey::kF10, 0},
    {23, ExtendedKey::kF11, 0}, {24, ExtendedKey::kF12, 0},
    {25, ExtendedKey::kF3, kShift}, {26, ExtendedKey::kF4, kShift}, {28, ExtendedKey::kF5, kShift}, {29, ExtendedKey::kF6, kShift},
    {31, ExtendedKey::kF7, kShift}, {32, ExtendedKey::kF8, kShift}, {33, ExtendedKey::kF9, kShift}, {34, ExtendedKey::kF10, kShift},
}};
// clang-format on

std::optional<NumberedKey> numbered_key(int number) {
  for (const NumberedKey& key : kNumberedKeys) {
    if (key.number == number) return key;
  }
  return std::nullopt;
}

// rxvt ends a numbered key with '^' for Ctrl, '$' for Shift and '@' for both.
std::optional<int> numbered_final_modifiers(char final) {
  constexpr std::string_view kFinals = "~^$@";
  constexpr std::array<int, kFinals.size()> kModifiers = {0, kCtrl, kShift, kCtrl | kShift};
  const auto at = kFinals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return kModifiers[at];
}

// The keypad in application mode: SS3 j..y and X are the keypad's characters, M its Enter.
std::optional<char> keypad_char(char final) {
  constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return kKeypad[final - 'j'];
  if (final == 'X') return '=';
  if (final == 'M') return static_cast<char>(kEnterChar);
  return std::nullopt;
}

// The PC's scan code for Alt with the key that types `byte`, where it had one.
std::optional<int> alt_scan(std::uint8_t byte) {
  if (auto scan = alt_scan_code(static_cast<char>(byte))) return scan;
  constexpr std::array<std::pair<std::uint8_t, int>, 5> kOthers = {{
      {kCr, console::scan::kAltEnter},
      {kLf, console::scan::kAltEnter},
      {kBs, console::scan::kAltBackspace},
      {kDelByte, console::scan::kAltBackspace},
      {kHt, console::scan::kAltTab},
  }};
  for (const auto& [other, scan] : kOthers) {
    if (byte == other) return scan;
  }
  return std::nullopt;
}

}  // namespace

Key decode_csi(std::string_view text, char final) {
  const Parameters p = parse_parameters(text);
  if (!p.valid) return {};
  const std::optional<int> modifiers = modifier_bits(p.values[1]);
  if (!modifiers) return {};
  const int first = p.values[0];
  if (auto key = letter_key(final); key && first <= 1) return pc_key(*key, *modifiers);
  if (auto suffix = numbered_final_modifiers(final)) {
    auto key = numbered_key(first);
    if (key) return pc_key(key->key, key->modifiers | *suffix | *modifiers);
    return {};
  }
  if (p.count > 0) return {};
  if (auto key = rxvt_arrow(final)) return pc_key(*key, kShift);
  if (final == 'Z') return extended_key(console::scan::kShiftTab);
  return {};  // focus events, cursor reports and every other answer of the terminal
}

Key decode_ss3(std::string_view text, char final) {
  const Parameters p = parse_parameters(text);
  if (!p.valid) return {};
  // Some terminals put the modifier in the only parameter: SS3 2 P is Shift+F1.
  const std::optional<int> modifiers = modifier_bits(p.count == 2 ? p.values[1] : p.values[0]);
  if (!modifiers) return {};
  if (auto key = letter_key(final)) return pc_key(*key, *modifiers);
  if (p.count > 0) return {};
  if (auto key = rxvt_arrow(final)) return pc_key(*key, kCtrl);
  if (auto c = keypad_char(final)) return Key{*c};
  return {};
}

Key decode_linux_function_key(char final) {
  if (final < 'A' || final > 'E') return {};
  return pc_key(function_key(final - 'A'), 0);
}

Key decode_alt(std::uint8_t byte) {
  if (auto scan = alt_scan(byte)) return extended_key(*scan);
  return {};
}

}  // namespace terminal
