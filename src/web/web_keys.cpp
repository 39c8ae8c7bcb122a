// Browser key names onto the PC keyboard's characters and scan codes, modifiers included.
#include "web/web_keys.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "console/pc_keyboard.hpp"

namespace web {

using console::alt_scan_code;
using console::control_key_of;
using console::ControlKey;
using console::ctrl_key;
using console::extended_key;
using console::extended_key_of;
using console::ExtendedKey;
using console::Held;
using console::kEnterChar;
using console::Key;
using console::kUnknownKey;
using console::typed_keys;

namespace {

using modifier::kAlt;
using modifier::kCtrl;
using modifier::kMeta;
using modifier::kShift;

struct NamedKey {
  std::string_view name;
  ExtendedKey key;
};

// The keys without a character, by the browser's names.
constexpr std::array<NamedKey, 22> kNamedKeys = {{
    {"F1", ExtendedKey::kF1},
    {"F2", ExtendedKey::kF2},
    {"F3", ExtendedKey::kF3},
    {"F4", ExtendedKey::kF4},
    {"F5", ExtendedKey::kF5},
    {"F6", ExtendedKey::kF6},
    {"F7", ExtendedKey::kF7},
    {"F8", ExtendedKey::kF8},
    {"F9", ExtendedKey::kF9},
    {"F10", ExtendedKey::kF10},
    {"F11", ExtendedKey::kF11},
    {"F12", ExtendedKey::kF12},
    {"Home", ExtendedKey::kHome},
    {"ArrowUp", ExtendedKey::kUp},
    {"PageUp", ExtendedKey::kPgUp},
    {"ArrowLeft", ExtendedKey::kLeft},
    {"ArrowRight", ExtendedKey::kRight},
    {"End", ExtendedKey::kEnd},
    {"ArrowDown", ExtendedKey::kDown},
    {"PageDown", ExtendedKey::kPgDn},
    {"Insert", ExtendedKey::kIns},
    {"Delete", ExtendedKey::kDel},
}};

std::optional<ExtendedKey> named_key(std::string_view name) {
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
  if (modifiers & kCtrl) return ctrl_key(c);
  return key;
}

// Esc, Enter, Backspace and Tab by the browser's names.
std::optional<ControlKey> control_named(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, ControlKey>, 4> kControlKeys = {{
      {"Escape", ControlKey::kEsc},
      {"Enter", ControlKey::kEnter},
      {"Backspace", ControlKey::kBackspace},
      {"Tab", ControlKey::kTab},
  }};
  for (const auto& [control_name, key] : kControlKeys) {
    if (control_name == name) return key;
  }
  return std::nullopt;
}

}  // namespace

Key web_key(std::string_view name, int modifiers) {
  // The system's key: whatever it does belongs to the browser and the desktop.
  if (modifiers & kMeta) return {};
  const Held held{.shift = (modifiers & kShift) != 0,
                  .ctrl = (modifiers & kCtrl) != 0,
                  .alt = (modifiers & kAlt) != 0};
  if (auto grey = named_key(name)) return extended_key_of(*grey, held);
  if (auto control = control_named(name)) return control_key_of(*control, held);
  // Names of keys without a character ("Shift", "Dead", "CapsLock"...) are longer than one
  // glyph, and so are not found in the code page.
  return character_key(name, modifiers);
}

bool game_reads(const Key& key, const std::vector<Key>& screens_read) {
  return key == Key{kEnterChar} || console::is_among(key, screens_read);
}

}  // namespace web
