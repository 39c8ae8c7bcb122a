// The browser's key events as PC keys: every key the game reads, the modifiers of the function
// and grey keys, characters of other layouts, and which keys the page keeps from the browser.
#include "web/web_keys.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/screen_keys.hpp"

namespace {

using console::extended_key;
using console::Key;
using console::kUnknownKey;
using web::game_reads;
using web::web_key;
namespace mod = web::modifier;

Key ch(char c) {
  return Key{c};
}

struct KeyCase {
  const char* name;
  int modifiers;
  Key key;
};

TEST(WebKeys, BrowserNamesBecomePcKeys) {
  // The keys every front end sends alike are in the one-keyboard table (tests/keyboard); these
  // are the page's own: the browser's names without a key, Meta, text of several characters.
  const std::vector<KeyCase> cases = {
      {"F10", mod::kAlt | mod::kCtrl | mod::kShift, extended_key(113)},
      {"ArrowRight", mod::kShift, extended_key(77)},
      {"r", mod::kCtrl, ch(18)},
      {"ë", 0, ch(static_cast<char>(137))},  // the code page's own letters come through
      {"r", mod::kMeta, {}},
      {"ArrowUp", mod::kMeta, {}},
      {"Control", mod::kCtrl, {}},
      {"Dead", 0, {}},
      {"CapsLock", 0, {}},
      {"Unidentified", 0, {}},
      {"€", 0, kUnknownKey},         // typed text the PC could not type: refused with the click
      {"👍🏽", 0, kUnknownKey},  // one character: an emoji and its skin tone
      {"🇳🇱", 0, kUnknownKey},        // a flag: one key, though two characters
      {"←", mod::kCtrl | mod::kAlt, kUnknownKey},
      {"€", mod::kAlt, {}},  // Alt with a key the PC had no code for
      {"", 0, {}},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(web_key(c.name, c.modifiers), c.key) << c.name << " with " << c.modifiers;
  }
}

// The page keeps the keys the screens read, by their own lists, and Enter: exactly the keys of
// the game, whatever key comes.
TEST(WebKeys, ThePageKeepsOnlyTheKeysTheGameReads) {
  const std::vector<Key> screens_read = app::keys_the_screens_read();
  const std::set<Key> game_keys = {"0",
                                   "1",
                                   "2",
                                   "3",
                                   "4",
                                   "5",
                                   "6",
                                   "7",
                                   "8",
                                   "9",
                                   " ",
                                   ch(27),
                                   ch(13),
                                   extended_key(59),
                                   extended_key(72),
                                   extended_key(80),
                                   extended_key(75),
                                   extended_key(77),
                                   extended_key(73),
                                   extended_key(81),
                                   "j",
                                   "J",
                                   "n",
                                   "N"};
  for (int code = 0; code < 256; ++code) {
    for (const Key& key : {Key{static_cast<char>(code)}, extended_key(code)}) {
      EXPECT_EQ(game_reads(key, screens_read), game_keys.contains(key))
          << (key.size() == 2 ? "scan " : "code ") << code;
    }
  }
  for (const char* name : {"F1", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp",
                           "PageDown", " ", "Escape", "Enter", "0", "5", "9", "j", "J", "n", "N"}) {
    EXPECT_TRUE(game_reads(web_key(name, 0), screens_read)) << name;
  }
  struct BrowserKey {
    const char* name;
    int modifiers;
  };
  // Alt+F1, F4, F6 and F9 move the cursor on the square, upper-cased into arrows, but they are
  // keys of their own to the browser: Alt+F4 closes its window.
  const std::vector<BrowserKey> browser_keys = {
      {"F5", 0},
      {"F11", 0},
      {"F12", 0},
      {"r", mod::kCtrl},
      {"w", mod::kCtrl},
      {"Tab", 0},
      {"ArrowLeft", mod::kAlt},
      {"a", 0},
      {"F1", mod::kAlt},
      {"F4", mod::kAlt},
      {"F6", mod::kAlt},
      {"F9", mod::kAlt},
      {"1", mod::kCtrl},
      {"Backspace", 0},
      {"Home", 0},
  };
  for (const BrowserKey& c : browser_keys) {
    EXPECT_FALSE(game_reads(web_key(c.name, c.modifiers), screens_read))
        << c.name << " with " << c.modifiers;
  }
}

}  // namespace
