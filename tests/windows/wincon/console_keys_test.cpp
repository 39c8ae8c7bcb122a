// The Windows console's key events as the PC's keys: the same keys the terminal and the window
// give for the same presses.
#include "wincon/console_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.hpp"

namespace wincon {
namespace {

using console::extended_key;
using console::Key;
namespace scan = console::scan;

// Builds one key event as the console would report it. `unit` is a single UTF-16 unit, 0 for a
// press that types no character, so a character beyond U+FFFF takes two calls. `state` holds the
// modifier and lock bits, and FALSE for `down` makes the event a release.
KEY_EVENT_RECORD press(WORD vk, WORD scan_code, wchar_t unit, DWORD state = 0, BOOL down = TRUE) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = down;
  // One press gives one key; a test of a held key overwrites this count afterwards.
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = vk;
  event.wVirtualScanCode = scan_code;
  event.uChar.UnicodeChar = unit;
  event.dwControlKeyState = state;
  return event;
}

// `keys` is a list because an event may give no key at all, as a dead key or Shift alone does; an
// empty list expects exactly that.
struct Case {
  const char* what;
  KEY_EVENT_RECORD event;
  std::vector<Key> keys;
};

// Some rows differ in one detail only. Virtual key VK_RIGHT with scan code 77 and left Alt gives
// no key as a keypad digit, but extended key 157 once ENHANCED_KEY marks it as the grey arrow.
// Releases give nothing, except Alt's own release when it carries the composed character: U+00E9
// becomes code page byte 0x82.
TEST(ConsoleKeys, EachPressGivesThePcKey) {
  const Case cases[] = {
      {"a letter", press('A', 30, L'a'), {"a"}},
      {"a capital", press('A', 30, L'A', SHIFT_PRESSED), {"A"}},
      {"a digit", press('7', 8, L'7'), {"7"}},
      {"Esc", press(VK_ESCAPE, 1, 27), {console::kEsc}},
      {"Enter", press(VK_RETURN, 28, 13), {Key{"\r"}}},
      {"Backspace", press(VK_BACK, 14, 8), {Key{"\b"}}},
      {"Shift+Tab", press(VK_TAB, 15, 0, SHIFT_PRESSED), {extended_key(scan::kShiftTab)}},
      {"F1", press(VK_F1, 59, 0), {extended_key(scan::kF1)}},
      {"F12", press(VK_F12, 88, 0), {extended_key(scan::kF11 + 1)}},
      {"Alt+F1", press(VK_F1, 59, 0, LEFT_ALT_PRESSED), {extended_key(scan::kAltF1)}},
      {"Shift+F1", press(VK_F1, 59, 0, SHIFT_PRESSED), {extended_key(scan::kShiftF1)}},
      {"the grey Up", press(VK_UP, 72, 0, ENHANCED_KEY), {extended_key(scan::kUp)}},
      {"PgDn", press(VK_NEXT, 81, 0, ENHANCED_KEY), {extended_key(scan::kPgDn)}},
      {"the keypad's Home", press(VK_HOME, 71, 0), {extended_key(scan::kHome)}},
      {"left Alt+Q", press('Q', 16, L'q', LEFT_ALT_PRESSED), {extended_key(16)}},
      {"left Alt+1", press('1', 2, L'1', LEFT_ALT_PRESSED), {extended_key(120)}},
      {"left Alt+=", press(VK_OEM_PLUS, 13, L'=', LEFT_ALT_PRESSED), {extended_key(131)}},
      {"Ctrl+A", press('A', 30, 1, LEFT_CTRL_PRESSED), {Key{"\x01"}}},
      {"Ctrl+[", press(VK_OEM_4, 26, 27, LEFT_CTRL_PRESSED), {console::kEsc}},
      {"AltGr+E types the euro, which the PC lacks",
       press('E', 18, L'\u20ac', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       {console::kUnknownKey}},
      {"AltGr+2 types a glyph of the code page",
       press('2', 3, L'\u00b2', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       {Key{"\xfd"}}},
      {"a dead key", press(VK_OEM_7, 40, 0), {}},
      {"the accented letter after it", press('E', 18, L'\u00e9'), {Key{"\x82"}}},
      {"Shift alone", press(VK_SHIFT, 42, 0, SHIFT_PRESSED), {}},
      {"a release", press('A', 30, L'a', 0, FALSE), {}},
      {"an Alt+numpad digit", press(VK_NUMPAD6, 77, 0, LEFT_ALT_PRESSED | NUMLOCK_ON), {}},
      {"an Alt+numpad digit without Num Lock", press(VK_RIGHT, 77, 0, LEFT_ALT_PRESSED), {}},
      {"Alt+grey Right",
       press(VK_RIGHT, 77, 0, LEFT_ALT_PRESSED | ENHANCED_KEY),
       {extended_key(157)}},
      {"Alt's release after Alt+numpad 1 3 0",
       press(VK_MENU, 56, L'\u00e9', 0, FALSE),
       {Key{"\x82"}}},
  };
  for (const Case& c : cases) {
    // A reader remembers the first half of a surrogate pair between events, so each case gets a
    // new one and cannot be affected by the case before it.
    KeyReader reader;
    EXPECT_EQ(reader.keys_of(c.event), c.keys) << c.what;
  }
}

TEST(ConsoleKeys, ARepeatedPressGivesItsKeyEachTime) {
  // Windows may report a held key as one event with a count, so a single call has to return three
  // equal keys here.
  KEY_EVENT_RECORD held = press(VK_DOWN, 80, 0, ENHANCED_KEY);
  held.wRepeatCount = 3;
  KeyReader reader;
  EXPECT_EQ(reader.keys_of(held), std::vector<Key>(3, extended_key(scan::kDown)));
}

// Both halves must go through the same reader: 0xD83D gives no key yet, and 0xDE00 completes it,
// as 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
TEST(ConsoleKeys, ASurrogatePairIsOneCharacter) {
  KeyReader reader;
  // U+1F600, which the code page lacks: one refused key, not two.
  EXPECT_EQ(reader.keys_of(press(0, 0, 0xD83D)), std::vector<Key>{});
  // Completing the pair also uses up the held half, which is why the same unit sent again below
  // has nothing to join.
  EXPECT_EQ(reader.keys_of(press(0, 0, 0xDE00)), std::vector<Key>{console::kUnknownKey});
  // A lone second half is no character.
  EXPECT_EQ(reader.keys_of(press(0, 0, 0xDE00)), std::vector<Key>{});
}

}  // namespace
}  // namespace wincon
