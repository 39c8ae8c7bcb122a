// The PC keyboard's codes for SDL's keys.
#include "window/window_keys.hpp"

#include <array>
#include <optional>
#include <utility>

#include "console/pc_keyboard.hpp"

namespace window {

using console::control_key_of;
using console::ControlKey;
using console::ctrl_key;
using console::extended_key;
using console::extended_key_of;
using console::ExtendedKey;
using console::Held;
using console::Key;
using console::typed_keys;

namespace {

// F1 to F12 and the grey keys.
// clang-format off
constexpr std::array<std::pair<SDL_Keycode, ExtendedKey>, 22> kExtendedKeys = {{
    {SDLK_F1, ExtendedKey::kF1},         {SDLK_F2, ExtendedKey::kF2},       {SDLK_F3, ExtendedKey::kF3},
    {SDLK_F4, ExtendedKey::kF4},         {SDLK_F5, ExtendedKey::kF5},       {SDLK_F6, ExtendedKey::kF6},
    {SDLK_F7, ExtendedKey::kF7},         {SDLK_F8, ExtendedKey::kF8},       {SDLK_F9, ExtendedKey::kF9},
    {SDLK_F10, ExtendedKey::kF10},       {SDLK_F11, ExtendedKey::kF11},     {SDLK_F12, ExtendedKey::kF12},
    {SDLK_HOME, ExtendedKey::kHome},     {SDLK_UP, ExtendedKey::kUp},       {SDLK_PAGEUP, ExtendedKey::kPgUp},
    {SDLK_LEFT, ExtendedKey::kLeft},     {SDLK_RIGHT, ExtendedKey::kRight}, {SDLK_END, ExtendedKey::kEnd},
    {SDLK_DOWN, ExtendedKey::kDown},     {SDLK_PAGEDOWN, ExtendedKey::kPgDn},
    {SDLK_INSERT, ExtendedKey::kIns},    {SDLK_DELETE, ExtendedKey::kDel},
}};
// clang-format on

// The keypad without Num Lock: its digits are the grey keys (5 gives nothing).
constexpr std::array<std::pair<SDL_Scancode, SDL_Keycode>, 10> kKeypadKeys = {{
    {SDL_SCANCODE_KP_7, SDLK_HOME},
    {SDL_SCANCODE_KP_8, SDLK_UP},
    {SDL_SCANCODE_KP_9, SDLK_PAGEUP},
    {SDL_SCANCODE_KP_4, SDLK_LEFT},
    {SDL_SCANCODE_KP_6, SDLK_RIGHT},
    {SDL_SCANCODE_KP_1, SDLK_END},
    {SDL_SCANCODE_KP_2, SDLK_DOWN},
    {SDL_SCANCODE_KP_3, SDLK_PAGEDOWN},
    {SDL_SCANCODE_KP_0, SDLK_INSERT},
    {SDL_SCANCODE_KP_PERIOD, SDLK_DELETE},
}};
// clang-format on

// Alt with a letter or digit: the PC numbered the key's place on the keyboard, so these go by
// SDL's scan codes, which are places too, whatever letter the layout prints there.
constexpr int kAltQ = 16, kAltA = 30, kAltZ = 44;  // the first key of each letter row
constexpr int kAltOne = 120, kAltMinus = 130, kAltEquals = 131;

// The keys besides the letters that the PC gave a control code with Ctrl, by their place, as the
// character they type on its US keyboard.
constexpr std::array<std::pair<SDL_Scancode, char>, 6> kControlPlaces = {{
    {SDL_SCANCODE_2, '2'},
    {SDL_SCANCODE_6, '6'},
    {SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_BACKSLASH, '\\'},
    {SDL_SCANCODE_RIGHTBRACKET, ']'},
}};

constexpr std::array<std::pair<std::array<SDL_Scancode, 10>, int>, 3> kLetterRows = {{
    {{SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T,
      SDL_SCANCODE_Y, SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O, SDL_SCANCODE_P},
     kAltQ},
    {{SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_G,
      SDL_SCANCODE_H, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_UNKNOWN},
     kAltA},
    {{SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B,
      SDL_SCANCODE_N, SDL_SCANCODE_M, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN,
      SDL_SCANCODE_UNKNOWN},
     kAltZ},
}};

std::optional<int> alt_scan(SDL_Scancode scancode) {
  for (const auto& [row, first] : kLetterRows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] != SDL_SCANCODE_UNKNOWN && row[i] == scancode) return first + static_cast<int>(i);
    }
  }
  // SDL numbers the digit row 1 to 9, then 0, as the PC did.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    return kAltOne + (scancode - SDL_SCANCODE_1);
  }
  if (scancode == SDL_SCANCODE_MINUS) return kAltMinus;
  if (scancode == SDL_SCANCODE_EQUALS) return kAltEquals;
  return std::nullopt;
}

std::optional<ExtendedKey> extended_key_for(SDL_Keycode sym) {
  for (const auto& [key, grey] : kExtendedKeys) {
    if (key == sym) return grey;
  }
  return std::nullopt;
}

}  // namespace

Key key_of_press(SDL_Keycode sym, SDL_Scancode scancode, Uint16 modifiers) {
  if ((modifiers & KMOD_NUM) == 0) {
    for (const auto& [pad, grey] : kKeypadKeys) {
      if (pad == scancode) sym = grey;
    }
  }
  const Held held{.shift = (modifiers & KMOD_SHIFT) != 0,
                  .ctrl = (modifiers & KMOD_CTRL) != 0,
                  .alt = (modifiers & KMOD_ALT) != 0};
  if (auto named = extended_key_for(sym)) return extended_key_of(*named, held);
  // Left Alt only: on many layouts the right one is AltGr, which types characters. (Alt+Enter
  // is the window's own: see is_full_screen_toggle.)
  if ((modifiers & KMOD_LALT) != 0) {
    if (auto scan = alt_scan(scancode)) return extended_key(*scan);
  }
  // Either Alt: AltGr types no character with these.
  switch (sym) {
    case SDLK_ESCAPE:
      return control_key_of(ControlKey::kEsc, held);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return control_key_of(ControlKey::kEnter, held);
    case SDLK_BACKSPACE:
      return control_key_of(ControlKey::kBackspace, held);
    case SDLK_TAB:
      return control_key_of(ControlKey::kTab, held);
    default:
      break;
  }
  // Ctrl with a letter of the layout: the control character, as the PC gave it; with one of the
  // other keys the PC gave a control code, by its place.
  if ((modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0) {
    if (sym >= SDLK_a && sym <= SDLK_z) return ctrl_key(static_cast<char>(sym));
    for (const auto& [place, c] : kControlPlaces) {
      if (place == scancode) return ctrl_key(c);
    }
  }
  return {};
}

std::vector<Key> keys_of_text(std::string_view utf8) {
  return typed_keys(utf8);
}

bool is_full_screen_toggle(SDL_Keycode sym, Uint16 modifiers) {
  return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

}  // namespace window
