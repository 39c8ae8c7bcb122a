// The browser's key events as PC keys: every key the game reads, the modifiers of the function
// and grey keys, characters of other layouts, and which keys the page keeps from the browser.
#include "web/web_keys.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using console::extended_key;
using console::game_reads;
using console::Key;
using console::kUnknownKey;
using console::web_key;
namespace mod = console::web_modifier;

Key ch(char c) {
  return Key{c};
}

struct KeyCase {
  const char* name;
  int modifiers;
  Key key;
};

TEST(WebKeys, BrowserNamesBecomePcKeys) {
  const std::vector<KeyCase> cases = {
      {"F1", 0, extended_key(59)},
      {"F10", 0, extended_key(68)},
      {"F1", mod::kShift, extended_key(84)},
      {"F1", mod::kCtrl, extended_key(94)},
      {"F1", mod::kAlt, extended_key(104)},
      {"F10", mod::kAlt | mod::kCtrl | mod::kShift, extended_key(113)},
      {"F5", mod::kCtrl | mod::kShift, extended_key(98)},
      {"F11", 0, extended_key(133)},
      {"F12", mod::kShift, extended_key(136)},
      {"F12", mod::kAlt, extended_key(140)},
      {"ArrowUp", 0, extended_key(72)},
      {"ArrowDown", 0, extended_key(80)},
      {"ArrowLeft", 0, extended_key(75)},
      {"ArrowRight", 0, extended_key(77)},
      {"ArrowRight", mod::kShift, extended_key(77)},
      {"ArrowLeft", mod::kCtrl, extended_key(115)},
      {"ArrowLeft", mod::kAlt, extended_key(155)},
      {"PageUp", 0, extended_key(73)},
      {"PageDown", 0, extended_key(81)},
      {"PageDown", mod::kCtrl, extended_key(118)},
      {"Home", 0, extended_key(71)},
      {"End", 0, extended_key(79)},
      {"Insert", 0, extended_key(82)},
      {"Delete", 0, extended_key(83)},
      {"Escape", 0, ch(27)},
      {"Enter", 0, ch(13)},
      {"Enter", mod::kCtrl, ch(10)},
      {"Enter", mod::kAlt, extended_key(28)},
      {"Backspace", 0, ch(8)},
      {"Tab", 0, ch(9)},
      {"Tab", mod::kShift, extended_key(15)},
      {" ", 0, ch(' ')},
      {"0", 0, ch('0')},
      {"9", 0, ch('9')},
      {"j", 0, ch('j')},
      {"J", mod::kShift, ch('J')},
      {"n", 0, ch('n')},
      {"N", mod::kShift, ch('N')},
      {"!", mod::kShift, ch('!')},
      {"r", mod::kCtrl, ch(18)},
      {"W", mod::kCtrl | mod::kShift, ch(23)},
      {"x", mod::kAlt, extended_key(45)},
      {"1", mod::kAlt, extended_key(120)},
      {"0", mod::kAlt, extended_key(129)},
      {"@", mod::kCtrl | mod::kAlt, ch('@')},  // AltGr on a layout that puts @ there
      {"ë", 0, ch(static_cast<char>(137))},    // the code page's own letters come through
      {"1", mod::kCtrl, {}},
      {"r", mod::kMeta, {}},
      {"ArrowUp", mod::kMeta, {}},
      {"Shift", mod::kShift, {}},
      {"Control", mod::kCtrl, {}},
      {"Dead", 0, {}},
      {"CapsLock", 0, {}},
      {"Unidentified", 0, {}},
      {"€", 0, kUnknownKey},  // typed text the PC could not type: refused with the click
      {"€", mod::kCtrl | mod::kAlt, kUnknownKey},  // AltGr+E
      {"😀", 0, kUnknownKey},
      {"👍🏽", 0, kUnknownKey},  // one character: an emoji and its skin tone
      {"🇳🇱", 0, kUnknownKey},        // a flag: one key, though two characters
      {"←", 0, kUnknownKey},         // 27 in the code page: never Esc
      {"←", mod::kCtrl | mod::kAlt, kUnknownKey},
      {"♪", 0, kUnknownKey},  // 13: never Enter
      {"◘", 0, kUnknownKey},  // 8
      {"○", 0, kUnknownKey},  // 9
      {"€", mod::kAlt, {}},   // Alt with a key the PC had no code for
      {"", 0, {}},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(web_key(c.name, c.modifiers), c.key) << c.name << " with " << c.modifiers;
  }
}

TEST(WebKeys, ThePageKeepsOnlyTheKeysTheGameReads) {
  for (const char* name : {"F1", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp",
                           "PageDown", " ", "Escape", "Enter", "0", "5", "9", "j", "J", "n", "N"}) {
    EXPECT_TRUE(game_reads(web_key(name, 0))) << name;
  }
  struct BrowserKey {
    const char* name;
    int modifiers;
  };
  const std::vector<BrowserKey> browser_keys = {
      {"F5", 0},         {"F11", 0},        {"F12", 0},
      {"r", mod::kCtrl}, {"w", mod::kCtrl}, {"ArrowLeft", mod::kAlt},
      {"Tab", 0},        {"a", 0},          {"F1", mod::kAlt},
      {"1", mod::kCtrl}, {"Backspace", 0},  {"Home", 0},
  };
  for (const BrowserKey& c : browser_keys) {
    EXPECT_FALSE(game_reads(web_key(c.name, c.modifiers))) << c.name << " with " << c.modifiers;
  }
}

}  // namespace
