// One PC keyboard behind three front ends: every logical key, as the terminal's bytes, the
// window's SDL events and the page's browser key event, must give the same key string. A front
// end that cannot send a key is marked absent for it, with the reason.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "console/keys.hpp"
#include "terminal/decoding.hpp"
#include "terminal/key_decoder.hpp"
#include "web/web_keys.hpp"
#include "window/window_keys.hpp"

namespace {

using console::extended_key;
using console::Key;
using console::kUnknownKey;
using Keys = std::vector<Key>;
namespace mod = web::modifier;

// A front end that has no way to send the key.
struct Absent {
  // The last test demands more than 10 characters here.
  const char* why;
};

// A key press in the window and the text-input event that follows it ("" for none).
struct SdlPress {
  SDL_Keycode sym;
  SDL_Scancode scancode;
  // SDL has separate bits for the left and the right key, and the rows use both: Ctrl+Up holds the
  // left Ctrl, Ctrl+Left the right one. AltGr is KMOD_RALT, the same bit as in the Right Alt+F10
  // row, so there only the text tells a typed character from an Alt key.
  Uint16 modifiers = KMOD_NONE;
  const char* text = "";
};

// A key event on the page: its `key` value and modifier bits.
struct BrowserKey {
  // A printable key is named by the character it gives, in UTF-8 and with Shift already applied
  // ("J", "!"); other keys have names such as "ArrowUp".
  std::string name;
  // Bits of web::modifier joined with |. The AltGr rows carry Ctrl and Alt together, so web_key
  // must still give the character for them and not an Alt or Ctrl key.
  int modifiers = 0;
};

// One logical key with what each front end receives for it. Every input is either the real one or
// an Absent, and the tests pick out the alternative they can use, so a front end's test skips the
// rows it is absent from.
struct Row {
  std::string name;
  // A std::string and not a plain literal, because Ctrl+2 is a single NUL byte, which a C string
  // would take for its end.
  std::variant<std::string, Absent> terminal;
  std::variant<SdlPress, Absent> window;
  std::variant<BrowserKey, Absent> web;
  // An empty key means that nothing may come out. That differs from kUnknownKey, which is a key
  // that does arrive, for a character that was typed but has no usable place in the code page.
  Key want;  // "" where the key is none the PC had
};

// The braces make a string that holds just this character, so ch(27) is Esc and ch('0') the digit.
Key ch(char c) {
  return Key{c};
}
// Takes the second code of an extended key in decimal, as the table lists them: ext(72) is Up and
// ext(141) is Ctrl+Up.
Key ext(int scan) {
  return extended_key(scan);
}

// clang-format off
const Row kRows[] = {
    {"Esc", "\x1b", SdlPress{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}, BrowserKey{"Escape"}, ch(27)},
    {"Enter", "\r", SdlPress{SDLK_RETURN, SDL_SCANCODE_RETURN}, BrowserKey{"Enter"}, ch(13)},
    {"keypad Enter", "\x1bOM", SdlPress{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM},
     BrowserKey{"Enter"}, ch(13)},
    {"Ctrl+Enter", Absent{"a terminal sends Ctrl+Enter as Enter"},
     SdlPress{SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL}, BrowserKey{"Enter", mod::kCtrl}, ch(10)},
    {"Alt+Enter", "\x1b\r", Absent{"the window's own key: full screen on and off"},
     BrowserKey{"Enter", mod::kAlt}, ext(28)},
    {"Tab", "\t", SdlPress{SDLK_TAB, SDL_SCANCODE_TAB}, BrowserKey{"Tab"}, ch(9)},
    {"Shift+Tab", "\x1b[Z", SdlPress{SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT},
     BrowserKey{"Tab", mod::kShift}, ext(15)},
    {"Ctrl+Tab", Absent{"a terminal sends Ctrl+Tab as Tab"},
     SdlPress{SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LCTRL}, BrowserKey{"Tab", mod::kCtrl}, ext(148)},
    {"Alt+Tab", "\x1b\t", SdlPress{SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LALT},
     BrowserKey{"Tab", mod::kAlt}, ext(165)},
    {"Backspace", "\x7f", SdlPress{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
     BrowserKey{"Backspace"}, ch(8)},
    {"Ctrl+Backspace", Absent{"a terminal sends Ctrl+Backspace as BS or DEL, both Backspace"},
     SdlPress{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL},
     BrowserKey{"Backspace", mod::kCtrl}, ch(127)},
    {"Alt+Backspace", "\x1b\x7f", SdlPress{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LALT},
     BrowserKey{"Backspace", mod::kAlt}, ext(14)},
    {"Ctrl+Alt+F1 (Alt first)", "\x1b[1;7P", SdlPress{SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT | KMOD_LCTRL},
     BrowserKey{"F1", mod::kAlt | mod::kCtrl}, ext(104)},
    {"Ctrl+Shift+F5 (Ctrl first)", "\x1b[15;6~", SdlPress{SDLK_F5, SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_RSHIFT},
     BrowserKey{"F5", mod::kCtrl | mod::kShift}, ext(98)},
    {"Right Alt+F10", "\x1b[21;3~", SdlPress{SDLK_F10, SDL_SCANCODE_F10, KMOD_RALT},
     BrowserKey{"F10", mod::kAlt}, ext(113)},
    {"Up", "\x1b[A", SdlPress{SDLK_UP, SDL_SCANCODE_UP}, BrowserKey{"ArrowUp"}, ext(72)},
    {"Down", "\x1b[B", SdlPress{SDLK_DOWN, SDL_SCANCODE_DOWN}, BrowserKey{"ArrowDown"}, ext(80)},
    {"Left", "\x1b[D", SdlPress{SDLK_LEFT, SDL_SCANCODE_LEFT}, BrowserKey{"ArrowLeft"}, ext(75)},
    {"Right", "\x1b[C", SdlPress{SDLK_RIGHT, SDL_SCANCODE_RIGHT}, BrowserKey{"ArrowRight"}, ext(77)},
    {"Shift+Up (Shift leaves the grey keys)", "\x1b[1;2A", SdlPress{SDLK_UP, SDL_SCANCODE_UP, KMOD_LSHIFT},
     BrowserKey{"ArrowUp", mod::kShift}, ext(72)},
    {"Ctrl+Up", "\x1b[1;5A", SdlPress{SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL},
     BrowserKey{"ArrowUp", mod::kCtrl}, ext(141)},
    {"Ctrl+Left", "\x1b[1;5D", SdlPress{SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_RCTRL},
     BrowserKey{"ArrowLeft", mod::kCtrl}, ext(115)},
    {"Alt+Left", "\x1b[1;3D", SdlPress{SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT},
     BrowserKey{"ArrowLeft", mod::kAlt}, ext(155)},
    {"Alt+Down", "\x1b[1;3B", SdlPress{SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_LALT},
     BrowserKey{"ArrowDown", mod::kAlt}, ext(160)},
    {"PgUp", "\x1b[5~", SdlPress{SDLK_PAGEUP, SDL_SCANCODE_PAGEUP}, BrowserKey{"PageUp"}, ext(73)},
    {"PgDn", "\x1b[6~", SdlPress{SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN}, BrowserKey{"PageDown"}, ext(81)},
    {"Ctrl+PgDn", "\x1b[6;5~", SdlPress{SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL},
     BrowserKey{"PageDown", mod::kCtrl}, ext(118)},
    {"Alt+PgUp", "\x1b[5;3~", SdlPress{SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LALT},
     BrowserKey{"PageUp", mod::kAlt}, ext(153)},
    {"Home", "\x1b[H", SdlPress{SDLK_HOME, SDL_SCANCODE_HOME}, BrowserKey{"Home"}, ext(71)},
    {"End", "\x1b[F", SdlPress{SDLK_END, SDL_SCANCODE_END}, BrowserKey{"End"}, ext(79)},
    {"Ctrl+Home", "\x1b[1;5H", SdlPress{SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LCTRL},
     BrowserKey{"Home", mod::kCtrl}, ext(119)},
    {"Alt+End", "\x1b[1;3F", SdlPress{SDLK_END, SDL_SCANCODE_END, KMOD_LALT},
     BrowserKey{"End", mod::kAlt}, ext(159)},
    {"Ins", "\x1b[2~", SdlPress{SDLK_INSERT, SDL_SCANCODE_INSERT}, BrowserKey{"Insert"}, ext(82)},
    {"Del", "\x1b[3~", SdlPress{SDLK_DELETE, SDL_SCANCODE_DELETE}, BrowserKey{"Delete"}, ext(83)},
    {"Ctrl+Del", "\x1b[3;5~", SdlPress{SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_LCTRL},
     BrowserKey{"Delete", mod::kCtrl}, ext(147)},
    {"space", " ", SdlPress{SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, " "}, BrowserKey{" "}, ch(' ')},
    {"0", "0", SdlPress{SDLK_0, SDL_SCANCODE_0, KMOD_NONE, "0"}, BrowserKey{"0"}, ch('0')},
    {"5", "5", SdlPress{SDLK_5, SDL_SCANCODE_5, KMOD_NONE, "5"}, BrowserKey{"5"}, ch('5')},
    {"9", "9", SdlPress{SDLK_9, SDL_SCANCODE_9, KMOD_NONE, "9"}, BrowserKey{"9"}, ch('9')},
    {"keypad 7 with Num Lock", "\x1bOw", SdlPress{SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, "7"},
     BrowserKey{"7"}, ch('7')},
    {"j", "j", SdlPress{SDLK_j, SDL_SCANCODE_J, KMOD_NONE, "j"}, BrowserKey{"j"}, ch('j')},
    {"Shift+J", "J", SdlPress{SDLK_j, SDL_SCANCODE_J, KMOD_LSHIFT, "J"},
     BrowserKey{"J", mod::kShift}, ch('J')},
    {"n", "n", SdlPress{SDLK_n, SDL_SCANCODE_N, KMOD_NONE, "n"}, BrowserKey{"n"}, ch('n')},
    {"Shift+N", "N", SdlPress{SDLK_n, SDL_SCANCODE_N, KMOD_RSHIFT, "N"},
     BrowserKey{"N", mod::kShift}, ch('N')},
    {"Shift+1 (!)", "!", SdlPress{SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, "!"},
     BrowserKey{"!", mod::kShift}, ch('!')},
    {"AltGr+Q (@ on a German layout)", "@", SdlPress{SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, "@"},
     BrowserKey{"@", mod::kCtrl | mod::kAlt}, ch('@')},
    {"Ctrl+A", "\x01", SdlPress{SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL}, BrowserKey{"a", mod::kCtrl}, ch(1)},
    {"Ctrl+C", "\x03", SdlPress{SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL}, BrowserKey{"c", mod::kCtrl}, ch(3)},
    {"Ctrl+S (a key like any other)", "\x13", SdlPress{SDLK_s, SDL_SCANCODE_S, KMOD_RCTRL},
     BrowserKey{"s", mod::kCtrl}, ch(19)},
    {"Ctrl+Shift+W", "\x17", SdlPress{SDLK_w, SDL_SCANCODE_W, KMOD_LCTRL | KMOD_LSHIFT},
     BrowserKey{"W", mod::kCtrl | mod::kShift}, ch(23)},
    // Ctrl with the keys of the PC's control codes beyond the letters; Ctrl+2 is NUL, which the
    // PC gave as an extended key, and Ctrl+[ is Esc's own code.
    {"Ctrl+2", std::string(1, '\0'), SdlPress{SDLK_2, SDL_SCANCODE_2, KMOD_LCTRL},
     BrowserKey{"2", mod::kCtrl}, ext(3)},
    {"Ctrl+Shift+2 (Ctrl+@)", std::string(1, '\0'), SdlPress{SDLK_2, SDL_SCANCODE_2, KMOD_LCTRL | KMOD_LSHIFT},
     BrowserKey{"@", mod::kCtrl | mod::kShift}, ext(3)},
    {"Ctrl+6", "\x1e", SdlPress{SDLK_6, SDL_SCANCODE_6, KMOD_LCTRL}, BrowserKey{"6", mod::kCtrl}, ch(30)},
    {"Ctrl+-", "\x1f", SdlPress{SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL},
     BrowserKey{"-", mod::kCtrl}, ch(31)},
    {"Ctrl+[", "\x1b", SdlPress{SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL},
     BrowserKey{"[", mod::kCtrl}, ch(27)},
    {"Ctrl+\\", "\x1c", SdlPress{SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, KMOD_LCTRL},
     BrowserKey{"\\", mod::kCtrl}, ch(28)},
    {"Ctrl+]", "\x1d", SdlPress{SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_RCTRL},
     BrowserKey{"]", mod::kCtrl}, ch(29)},
    {"Alt+Q", "\x1bq", SdlPress{SDLK_q, SDL_SCANCODE_Q, KMOD_LALT}, BrowserKey{"q", mod::kAlt}, ext(16)},
    {"Alt+P", "\x1bp", SdlPress{SDLK_p, SDL_SCANCODE_P, KMOD_LALT}, BrowserKey{"p", mod::kAlt}, ext(25)},
    {"Alt+A", "\x1b" "a", SdlPress{SDLK_a, SDL_SCANCODE_A, KMOD_LALT}, BrowserKey{"a", mod::kAlt}, ext(30)},
    {"Alt+J", "\x1bj", SdlPress{SDLK_j, SDL_SCANCODE_J, KMOD_LALT}, BrowserKey{"j", mod::kAlt}, ext(36)},
    {"Alt+Shift+J", "\x1bJ", SdlPress{SDLK_j, SDL_SCANCODE_J, KMOD_LALT | KMOD_LSHIFT},
     BrowserKey{"J", mod::kAlt | mod::kShift}, ext(36)},
    {"Alt+L", "\x1bl", SdlPress{SDLK_l, SDL_SCANCODE_L, KMOD_LALT}, BrowserKey{"l", mod::kAlt}, ext(38)},
    {"Alt+Z", "\x1bz", SdlPress{SDLK_z, SDL_SCANCODE_Z, KMOD_LALT}, BrowserKey{"z", mod::kAlt}, ext(44)},
    {"Alt+X", "\x1bx", SdlPress{SDLK_x, SDL_SCANCODE_X, KMOD_LALT}, BrowserKey{"x", mod::kAlt}, ext(45)},
    {"Alt+N", "\x1bn", SdlPress{SDLK_n, SDL_SCANCODE_N, KMOD_LALT}, BrowserKey{"n", mod::kAlt}, ext(49)},
    {"Alt+M", "\x1bm", SdlPress{SDLK_m, SDL_SCANCODE_M, KMOD_LALT}, BrowserKey{"m", mod::kAlt}, ext(50)},
    {"Alt+1", "\x1b" "1", SdlPress{SDLK_1, SDL_SCANCODE_1, KMOD_LALT}, BrowserKey{"1", mod::kAlt}, ext(120)},
    {"Alt+0", "\x1b" "0", SdlPress{SDLK_0, SDL_SCANCODE_0, KMOD_LALT}, BrowserKey{"0", mod::kAlt}, ext(129)},
    {"Alt+-", "\x1b-", SdlPress{SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LALT}, BrowserKey{"-", mod::kAlt},
     ext(130)},
    {"Alt+=", "\x1b=", SdlPress{SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT}, BrowserKey{"=", mod::kAlt},
     ext(131)},
    // Characters of the player's layout, a compose key or a character picker.
    {"e acute (code page 437's 130)", "\xc3\xa9",
     SdlPress{static_cast<SDL_Keycode>(0xE9), SDL_SCANCODE_2, KMOD_NONE, "\xc3\xa9"},
     BrowserKey{"\xc3\xa9"}, ch('\x82')},
    {"sharp s (225)", "\xc3\x9f", SdlPress{static_cast<SDL_Keycode>(0xDF), SDL_SCANCODE_MINUS, KMOD_NONE, "\xc3\x9f"},
     BrowserKey{"\xc3\x9f"}, ch('\xe1')},
    {"no-break space (255)", "\xc2\xa0", SdlPress{SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_RALT, "\xc2\xa0"},
     BrowserKey{"\xc2\xa0", mod::kCtrl | mod::kAlt}, ch('\xff')},
    {"AltGr+E, the euro sign (not in the code page)", "\xe2\x82\xac",
     SdlPress{SDLK_e, SDL_SCANCODE_E, KMOD_RALT, "\xe2\x82\xac"},
     BrowserKey{"\xe2\x82\xac", mod::kCtrl | mod::kAlt}, kUnknownKey},
    {"an emoji (not in the code page)", "\xf0\x9f\x98\x80",
     SdlPress{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, "\xf0\x9f\x98\x80"},
     BrowserKey{"\xf0\x9f\x98\x80"}, kUnknownKey},
    {"left arrow glyph (27, Esc's code)", "\xe2\x86\x90",
     SdlPress{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, "\xe2\x86\x90"},
     BrowserKey{"\xe2\x86\x90"}, kUnknownKey},
    {"note glyph (13, Enter's code)", "\xe2\x99\xaa",
     SdlPress{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, "\xe2\x99\xaa"},
     BrowserKey{"\xe2\x99\xaa"}, kUnknownKey},
    {"inverse bullet glyph (8, Backspace's code)", "\xe2\x97\x98",
     SdlPress{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, "\xe2\x97\x98"},
     BrowserKey{"\xe2\x97\x98"}, kUnknownKey},
    {"circle glyph (9, Tab's code)", "\xe2\x97\x8b",
     SdlPress{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, "\xe2\x97\x8b"},
     BrowserKey{"\xe2\x97\x8b"}, kUnknownKey},
    {"house glyph (127)", "\xe2\x8c\x82",
     SdlPress{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, "\xe2\x8c\x82"},
     BrowserKey{"\xe2\x8c\x82"}, kUnknownKey},
    // Keys without a PC key of their own.
    {"Ctrl+1", Absent{"a terminal sends Ctrl+1 as 1"}, SdlPress{SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL},
     BrowserKey{"1", mod::kCtrl}, Key{}},
    {"a lone Shift", Absent{"a terminal sends nothing for it"},
     SdlPress{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT}, BrowserKey{"Shift", mod::kShift}, Key{}},
};
// clang-format on

// F1 to F12 by themselves and with Shift, Ctrl or Alt: the PC's codes, the xterm sequences.
std::vector<Row> function_key_rows() {
  // One function key with its four variants. The twelve entries and four modifiers below give 48
  // rows, which saves writing them all out in kRows.
  struct FunctionKey {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    // xterm's sequence without and with a modifier parameter (%d).
    const char* plain;
    // Used as a printf format with exactly one int. F1 to F4 change their shape here: plain F1 is
    // ESC O P, while Ctrl+F1 is ESC [ 1 ; 5 P.
    const char* modified;
    // Indexed by the position in `modifiers` below, so both must keep the same order. The codes
    // have to be listed, since they can't be computed in one step: F10 is 68, but F11 jumps to
    // 133.
    std::array<int, 4> scans;  // plain, Shift, Ctrl, Alt
  };
  // clang-format off
  const FunctionKey keys[] = {
      {SDLK_F1, SDL_SCANCODE_F1, "\x1bOP", "\x1b[1;%dP", {59, 84, 94, 104}},
      {SDLK_F2, SDL_SCANCODE_F2, "\x1bOQ", "\x1b[1;%dQ", {60, 85, 95, 105}},
      {SDLK_F3, SDL_SCANCODE_F3, "\x1bOR", "\x1b[1;%dR", {61, 86, 96, 106}},
      {SDLK_F4, SDL_SCANCODE_F4, "\x1bOS", "\x1b[1;%dS", {62, 87, 97, 107}},
      {SDLK_F5, SDL_SCANCODE_F5, "\x1b[15~", "\x1b[15;%d~", {63, 88, 98, 108}},
      {SDLK_F6, SDL_SCANCODE_F6, "\x1b[17~", "\x1b[17;%d~", {64, 89, 99, 109}},
      {SDLK_F7, SDL_SCANCODE_F7, "\x1b[18~", "\x1b[18;%d~", {65, 90, 100, 110}},
      {SDLK_F8, SDL_SCANCODE_F8, "\x1b[19~", "\x1b[19;%d~", {66, 91, 101, 111}},
      {SDLK_F9, SDL_SCANCODE_F9, "\x1b[20~", "\x1b[20;%d~", {67, 92, 102, 112}},
      {SDLK_F10, SDL_SCANCODE_F10, "\x1b[21~", "\x1b[21;%d~", {68, 93, 103, 113}},
      {SDLK_F11, SDL_SCANCODE_F11, "\x1b[23~", "\x1b[23;%d~", {133, 135, 137, 139}},
      {SDLK_F12, SDL_SCANCODE_F12, "\x1b[24~", "\x1b[24;%d~", {134, 136, 138, 140}},
  };
  // clang-format on
  struct Modifier {
    const char* name;
    // 0 stands for no modifier and selects the plain sequence. The other values are not in the
    // order of the table: Alt is 3 and Ctrl is 5.
    int xterm;  // xterm's modifier parameter
    Uint16 sdl;
    int web;
  };
  // The order is that of FunctionKey::scans: plain, Shift, Ctrl, Alt. Swapping two entries here
  // would pair the sequences with the wrong codes.
  const Modifier modifiers[] = {{"", 0, KMOD_NONE, 0},
                                {"Shift+", 2, KMOD_LSHIFT, mod::kShift},
                                {"Ctrl+", 5, KMOD_LCTRL, mod::kCtrl},
                                {"Alt+", 3, KMOD_LALT, mod::kAlt}};
  std::vector<Row> rows;
  // The bounds 12 and 4 are the lengths of the two tables and of `scans`; a new entry in a table
  // is left out until its bound grows too.
  for (int k = 0; k < 12; ++k) {
    const FunctionKey& key = keys[k];
    const std::string name = "F" + std::to_string(k + 1);
    for (int m = 0; m < 4; ++m) {
      const Modifier& held = modifiers[m];
      std::string bytes = key.plain;
      if (held.xterm != 0) {
        // The longest sequence, such as ESC [ 24 ; 5 ~, has 7 bytes and its closing NUL, so 16 are
        // enough.
        std::array<char, 16> text{};
        std::snprintf(text.data(), text.size(), key.modified, held.xterm);
        bytes = text.data();
      }
      // For k = 2 and m = 2 this is the row "Ctrl+F3" with the bytes ESC [ 1 ; 5 R, the left Ctrl
      // bit for the window, and ext(96). The browser name stays "F3", as its modifier travels
      // separately.
      rows.push_back(Row{std::string(held.name) + name, bytes,
                         SdlPress{key.sym, key.scancode, held.sdl}, BrowserKey{name, held.web},
                         ext(key.scans[m])});
    }
  }
  return rows;
}

std::vector<Row> all_rows() {
  // The constant table is copied, so every test gets its own list and can't disturb another's.
  std::vector<Row> rows(std::begin(kRows), std::end(kRows));
  // The temporary list lives until the loop ends, so its rows can be moved out instead of copied.
  for (Row& row : function_key_rows()) rows.push_back(std::move(row));
  return rows;
}

// Turns the wanted key into the list a front end should deliver. An empty key becomes an empty
// list and not a list with one empty key, which would never match a decoder that gave nothing.
Keys one_key(const Key& key) {
  return key.empty() ? Keys{} : Keys{key};
}

using decoding::decode_pieces;

// The window takes a press that is a key by itself, and then not the text that follows it.
Keys window_keys(const SdlPress& press) {
  // The press goes first because some keys come with a text event as well: taking both would
  // deliver one key twice. Space, for example, has the text " " but must give a single key.
  Key key = window::key_of_press(press.sym, press.scancode, press.modifiers);
  if (!key.empty()) return Keys{key};
  // Reached only when the press gave no key. For a lone Shift the text is "" too, and the result
  // must be an empty list.
  return window::keys_of_text(press.text);
}

// Each front end goes through the whole table in one test, every failure naming its row: one
// test program run per front end, not one per key.

void check_terminal(const Row& row, const std::string& bytes) {
  // Receives the keys that were complete before the Esc delay ran out, while the return value also
  // holds those that needed the delay.
  Keys before_delay;
  EXPECT_EQ(decode_pieces({bytes}, &before_delay), one_key(row.want));
  // Only a lone ESC may still be the start of a sequence; every other key comes at once.
  const bool lone_esc = bytes == "\x1b";
  // Two rows consist of just this byte, Esc and Ctrl+[. For both, nothing may come before the
  // delay, and the wanted key must be in the full result above.
  EXPECT_EQ(before_delay, lone_esc ? Keys{} : one_key(row.want)) << "before the Esc delay";
  // A decoder of its own, fed directly, so that its state can be asked before any delay passes.
  // Alt+Enter begins with ESC too, but its second byte completes it, so nothing may be pending.
  terminal::KeyDecoder decoder;
  decoder.feed(bytes);
  EXPECT_EQ(decoder.pending(), lone_esc) << "waiting for the Esc delay";
  // Cuts the bytes in two at every inner position, as a terminal's read may do. The six bytes of
  // Ctrl+Up, ESC [ 1 ; 5 A, are cut in five ways; the first leaves ESC alone in the first piece,
  // and the decoder must still join it to the rest. A key of one byte has no inner position and
  // skips the loop.
  for (std::size_t at = 1; at < bytes.size(); ++at) {
    EXPECT_EQ(decode_pieces({bytes.substr(0, at), bytes.substr(at)}), one_key(row.want))
        << "split after byte " << at;
  }
  std::vector<std::string> one_by_one;
  // Builds a string of length 1 from the character, which keeps the NUL of Ctrl+2 as a real byte.
  for (char c : bytes) one_by_one.emplace_back(1, c);
  EXPECT_EQ(decode_pieces(one_by_one), one_key(row.want)) << "byte by byte";
  // Between two ordinary keys; a lone Esc typed by hand, with the Esc delay before the next.
  Keys between = decode_pieces({"1" + bytes + (lone_esc ? "" : "2")});
  // ESC directly followed by 2 would be read as Alt+2, just as ESC 1 is Alt+1 in the table. So the
  // 2 is decoded by itself and added here; at() throws if it gave no key, which fails the test.
  if (lone_esc) between.push_back(decode_pieces({"2"}).at(0));
  // The neighbours show that a sequence neither swallows the byte after it nor leaves one of its
  // own behind. Ctrl+Up between them must give exactly 1, ext(141), 2.
  Keys want{"1"};
  for (const Key& key : one_key(row.want)) want.push_back(key);
  want.push_back("2");
  EXPECT_EQ(between, want) << "between 1 and 2";
}

TEST(OneKeyboard, TheTerminalsBytesGiveEachKey) {
  for (const Row& row : all_rows()) {
    // check_terminal's messages say which check failed but not for which key, so the row's name is
    // added to them here.
    SCOPED_TRACE(row.name);
    if (const auto* bytes = std::get_if<std::string>(&row.terminal)) check_terminal(row, *bytes);
  }
}

TEST(OneKeyboard, TheWindowsKeyEventsGiveEachKey) {
  for (const Row& row : all_rows()) {
    if (const auto* press = std::get_if<SdlPress>(&row.window)) {
      // The whole list is compared, so a key delivered twice fails as well as a wrong one.
      EXPECT_EQ(window_keys(*press), one_key(row.want)) << row.name;
    }
  }
}

TEST(OneKeyboard, TheBrowsersKeyEventsGiveEachKey) {
  for (const Row& row : all_rows()) {
    if (const auto* event = std::get_if<BrowserKey>(&row.web)) {
      // web_key gives one key per event and not a list, so the wanted key is compared as it is.
      // For a lone Shift and for Ctrl+1 that means an empty key.
      EXPECT_EQ(web::web_key(event->name, event->modifiers), row.want) << row.name;
    }
  }
}

// Each row is a key at least two front ends send, named once, and a front end left out says why.
TEST(OneKeyboard, EveryRowIsAKeyTwoFrontEndsSendAndEveryAbsenceHasItsReason) {
  std::set<std::string> names;
  for (const Row& row : all_rows()) {
    // insert reports false for a name already in the set. Only names must differ: several rows may
    // want the same key, as Enter and keypad Enter both want 13.
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
    int present = 0;
    // A generic lambda, because the three inputs are variants of different types that share only
    // the Absent alternative.
    const auto count = [&](const auto& input) {
      if (const auto* absent = std::get_if<Absent>(&input)) {
        EXPECT_GT(std::string(absent->why).size(), 10u) << row.name;
      } else {
        ++present;
      }
    };
    count(row.terminal);
    count(row.window);
    count(row.web);
    // With one front end alone there would be nothing to compare. Alt+Enter, absent from the
    // window, still has the terminal and the browser and so just meets this.
    EXPECT_GE(present, 2) << row.name;
  }
}

}  // namespace
