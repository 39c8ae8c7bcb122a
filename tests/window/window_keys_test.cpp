// SDL's key events as PC key strings: the same keys the terminal edge gives, in any layout.
#include "window/window_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

std::string show(const Key& key) {
  std::string text;
  for (unsigned char c : key) text += std::to_string(c) + " ";
  return text;
}

TEST(WindowKeys, PressesThatAreKeysByThemselves) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 modifiers;
    Key want;
  };
  const Key none;
  const Case cases[] = {
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, extended_key(59)},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, extended_key(84)},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_RCTRL, extended_key(94)},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, extended_key(104)},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT | KMOD_LCTRL, extended_key(104)},  // Alt first
      {SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, extended_key(68)},
      {SDLK_F10, SDL_SCANCODE_F10, KMOD_RSHIFT, extended_key(93)},
      {SDLK_F10, SDL_SCANCODE_F10, KMOD_RALT, extended_key(113)},
      {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, extended_key(134)},
      {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, extended_key(72)},
      {SDLK_UP, SDL_SCANCODE_UP, KMOD_LSHIFT, extended_key(72)},  // Shift leaves grey keys
      {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, extended_key(115)},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, extended_key(77)},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, extended_key(80)},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, extended_key(73)},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, extended_key(81)},
      // The keypad without Num Lock is the grey keys; with it, its digits come as text.
      {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, extended_key(72)},
      {SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, extended_key(75)},
      {SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NONE, extended_key(77)},
      {SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NONE, extended_key(80)},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, extended_key(73)},
      {SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, extended_key(81)},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, none},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, none},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, kEsc},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, Key{kEnterChar}},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, Key{kEnterChar}},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, Key{kBackspaceChar}},
      {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, Key{kTabChar}},
      {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, extended_key(15)},
      // Characters are left to the text that follows, whatever the layout.
      {SDLK_j, SDL_SCANCODE_J, KMOD_NONE, none},
      {SDLK_j, SDL_SCANCODE_J, KMOD_LSHIFT, none},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, none},
      {SDLK_1, SDL_SCANCODE_1, KMOD_NONE, none},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, none},
      // Alt with a key: the PC's code for the key's place (AZERTY's A sits where Q is).
      {SDLK_j, SDL_SCANCODE_J, KMOD_LALT, extended_key(36)},
      {SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, extended_key(16)},
      {SDLK_m, SDL_SCANCODE_M, KMOD_LALT, extended_key(50)},
      {SDLK_1, SDL_SCANCODE_1, KMOD_LALT, extended_key(120)},
      {SDLK_0, SDL_SCANCODE_0, KMOD_LALT, extended_key(129)},
      // The right Alt is AltGr on many layouts: its characters come as text.
      {SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, none},
      // Ctrl with a letter of the layout: the control character.
      {SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, Key{3}},
      {SDLK_a, SDL_SCANCODE_Q, KMOD_RCTRL, Key{1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show(key_of_press(c.sym, c.scancode, c.modifiers)), show(c.want))
        << "key " << c.sym << " scancode " << c.scancode << " modifiers " << c.modifiers;
  }
}

// Text is never a control key: a glyph whose code is a control code, and a character the code
// page lacks, are keys every screen refuses with the click.
TEST(WindowKeys, TextBecomesOneKeyPerCharacterInTheCodePage) {
  struct Case {
    std::string text;
    std::vector<Key> want;
  };
  const Key unknown = kUnknownKey;
  const Case cases[] = {
      {"j", {"j"}},
      {"N", {"N"}},
      {" ", {" "}},
      {"12", {"1", "2"}},
      {"é", {Key{'\x82'}}},  // code page 437's é
      {"←", {unknown}},      // 27 in the code page: never Esc
      {"♪", {unknown}},      // 13: never Enter
      {"◘", {unknown}},      // 8: never Backspace
      {"○", {unknown}},      // 9: never Tab
      {"⌂", {unknown}},      // 127
      {"€", {unknown}},      // not in the code page
      {"😀", {unknown}},
      {"👍🏽", {unknown}},  // a skin tone joins the emoji before it
      {"a€b", {"a", unknown, "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of_text(c.text), c.want) << c.text;
}

TEST(WindowKeys, AltEnterTogglesFullScreen) {
  EXPECT_TRUE(is_full_screen_toggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(is_full_screen_toggle(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(is_full_screen_toggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(is_full_screen_toggle(SDLK_F1, KMOD_LALT));
}

}  // namespace
}  // namespace console
