// SDL's key events as PC key strings: the same keys the terminal front end gives, in any layout.
#include "window/window_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace window {

using console::extended_key;
using console::Key;
using console::kUnknownKey;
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
  // The keys every front end sends alike are in the one-keyboard table (tests/keyboard); these
  // are the window's own: the right-hand modifiers, the keypad, the places of another layout.
  const Case cases[] = {
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_RCTRL, extended_key(94)},
      {SDLK_F10, SDL_SCANCODE_F10, KMOD_RSHIFT, extended_key(93)},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, extended_key(115)},
      // The keypad without Num Lock is the grey keys; with it, its digits come as text.
      {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, extended_key(72)},
      {SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, extended_key(75)},
      {SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NONE, extended_key(77)},
      {SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NONE, extended_key(80)},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, extended_key(73)},
      {SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, extended_key(81)},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, none},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, none},
      // Characters are left to the text that follows, whatever the layout.
      {SDLK_j, SDL_SCANCODE_J, KMOD_NONE, none},
      {SDLK_j, SDL_SCANCODE_J, KMOD_LSHIFT, none},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, none},
      {SDLK_1, SDL_SCANCODE_1, KMOD_NONE, none},
      // Alt with a key: the PC's code for the key's place (AZERTY's A sits where Q is).
      {SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, extended_key(16)},
      // The right Alt is AltGr on many layouts: its characters come as text.
      {SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, none},
      // Ctrl with a letter of the layout: the control character.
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
  // One character at a time is in the one-keyboard table (tests/keyboard).
  const Case cases[] = {
      {"12", {"1", "2"}},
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
}  // namespace window
