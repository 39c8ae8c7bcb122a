// SDL's key events as the PC's key strings, the same the terminal front end gives: characters from
// text input (so letters follow the player's keyboard layout), extended keys from key presses.
#pragma once

#include <SDL_keyboard.h>

#include <string_view>
#include <vector>

#include "console/keys.hpp"

namespace window {

// The key a press gives by itself: Esc, Enter, the grey keys, F1 to F12 with Shift, Ctrl or
// Alt, Alt and Ctrl with a letter or digit. "" where the press is a character the text-input
// event that follows it brings (or no key of the PC at all).
console::Key key_of_press(SDL_Keycode sym, SDL_Scancode scancode, Uint16 modifiers);

// The keys a text-input event types: one per character, as the terminal and the page type them
// (typed_key): a character the code page lacks, or one whose code is a control code, is a key
// every screen refuses.
std::vector<console::Key> keys_of_text(std::string_view utf8);

// Alt+Enter: the window's own key, full screen on and off; never a key for the game.
bool is_full_screen_toggle(SDL_Keycode sym, Uint16 modifiers);

}  // namespace window
