// What a browser's key event means as a PC key, and which keys the page keeps from the browser.
#pragma once

#include <string_view>
#include <vector>

#include "console/keys.hpp"

namespace web {

// The modifier bits the page passes along with a key event.
namespace modifier {
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
constexpr int kMeta = 8;
}  // namespace modifier

// The PC key for a key event's `key` value ("F1", "ArrowUp", "a", " ", "ë"...) with the modifier
// bits above; "" where the PC keyboard had no such key (a lone Shift, a dead key, Meta+anything).
console::Key web_key(std::string_view name, int modifiers);

// True for the keys the game reads, `screens_read` (every key some screen reads, as the program
// lists them), and Enter: the page takes these from the browser, so that no arrow scrolls, no
// F1 opens a help page and no space bar or Enter presses a button. No screen reads Enter; it is
// kept all the same so that it never presses a button that has the focus. Every other key (F5,
// F11, F12, Ctrl+R, Ctrl+W, Alt+Left, Alt+F4...) does what the browser makes of it.
bool game_reads(const console::Key& key, const std::vector<console::Key>& screens_read);

}  // namespace web
