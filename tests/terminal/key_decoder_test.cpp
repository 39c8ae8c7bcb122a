// The key decoder: real key sequences of xterm, tmux, the Linux console and rxvt, split input,
// Esc timing, terminal answers that must vanish, bracketed paste and UTF-8.
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/decoding.hpp"

namespace {

using console::extended_key;
using console::Key;
using terminal::KeyDecoder;

using decoding::decode_pieces;
using decoding::drain;
using decoding::Keys;

void append(Keys& to, const Keys& more) {
  to.insert(to.end(), more.begin(), more.end());
}

Keys decode(const std::string& bytes) {
  return decode_pieces({bytes});
}

Key ext(int scan) {
  return extended_key(scan);
}
Key ch(char c) {
  return Key{c};
}

struct KeyCase {
  const char* what;
  std::string bytes;
  Key key;
  bool at_once = true;  // false: only the Esc delay tells it from the start of a sequence
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.what;
}

// clang-format off
// The forms of one terminal that the others share, xterm's plain and modified keys, are in the
// one-keyboard table (tests/keyboard), beside the window's and the page's input for each key.
const KeyCase kKeyCases[] = {
    {"digit", "7", ch('7')},
    {"Enter (LF)", "\n", ch(13)}, {"Backspace (BS)", "\b", ch(8)},
    {"Ctrl+@ (NUL)", std::string(1, '\0'), ext(3)},
    // xterm: application cursor mode, and modified keys the table leaves out
    {"xterm app Up", "\x1bOA", ext(72)}, {"xterm app Down", "\x1bOB", ext(80)},
    {"xterm app Right", "\x1bOC", ext(77)}, {"xterm app Left", "\x1bOD", ext(75)},
    {"xterm app Home", "\x1bOH", ext(71)}, {"xterm app End", "\x1bOF", ext(79)},
    {"xterm Ctrl+Down", "\x1b[1;5B", ext(145)}, {"xterm Ctrl+Right", "\x1b[1;5C", ext(116)},
    {"xterm Ctrl+End", "\x1b[1;5F", ext(117)}, {"xterm Ctrl+PgUp", "\x1b[5;5~", ext(132)},
    {"xterm Alt+Up", "\x1b[1;3A", ext(152)}, {"xterm Alt+Right", "\x1b[1;3C", ext(157)},
    {"xterm Alt+Home", "\x1b[1;3H", ext(151)}, {"xterm Alt+PgDn", "\x1b[6;3~", ext(161)},
    {"xterm Shift+PgUp", "\x1b[5;2~", ext(73)},
    {"xterm SS3 Shift+F1", "\x1bO2P", ext(84)}, {"xterm SS3 Alt+F2", "\x1bO3Q", ext(105)},
    {"xterm keypad 0", "\x1bOp", ch('0')}, {"xterm keypad 9", "\x1bOy", ch('9')},
    // Alt with Shift and O or P: only the Esc delay tells them from SS3 and DCS
    {"Alt+Shift+O", "\x1bO", ext(24), false}, {"Alt+Shift+P", "\x1bP", ext(25), false},
    // tmux, TERM=screen and TERM=tmux-256color alike: the xterm forms, raw, and these
    {"tmux Home", "\x1b[1~", ext(71)}, {"tmux End", "\x1b[4~", ext(79)},
    // the Linux console
    {"linux F1", "\x1b[[A", ext(59)}, {"linux F5", "\x1b[[E", ext(63)},
    {"linux Shift+F3", "\x1b[25~", ext(86)},
    {"linux Shift+F4", "\x1b[26~", ext(87)}, {"linux Shift+F5", "\x1b[28~", ext(88)},
    {"linux Shift+F7", "\x1b[31~", ext(90)}, {"linux Shift+F10", "\x1b[34~", ext(93)},
    // rxvt
    {"rxvt F1", "\x1b[11~", ext(59)}, {"rxvt F4", "\x1b[14~", ext(62)},
    {"rxvt Shift+F6", "\x1b[29~", ext(89)}, {"rxvt Ctrl+F1", "\x1b[11^", ext(94)},
    {"rxvt Shift+F11", "\x1b[23$", ext(135)}, {"rxvt Ctrl+F12", "\x1b[24^", ext(138)},
    {"rxvt Ctrl+Shift+F2 (Ctrl wins)", "\x1b[12@", ext(95)},
    {"rxvt Shift+Up", "\x1b[a", ext(72)}, {"rxvt Shift+Left", "\x1b[d", ext(75)},
    {"rxvt Ctrl+Up", "\x1bOa", ext(141)}, {"rxvt Ctrl+Left", "\x1bOd", ext(115)},
    {"rxvt Home", "\x1b[7~", ext(71)}, {"rxvt End", "\x1b[8~", ext(79)},
    {"rxvt Shift+PgUp", "\x1b[5$", ext(73)}, {"rxvt Ctrl+PgDn", "\x1b[6^", ext(118)},
    // UTF-8 characters that code page 437 has
    {"ü", "ü", ch('\x81')}, {"½", "½", ch('\xab')},
};
// clang-format on

class KeySequence : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequence, DecodesToThePcKey) {
  const KeyCase& c = GetParam();
  KeyDecoder decoder;
  decoder.feed(c.bytes);
  const Keys before_flush = drain(decoder);
  EXPECT_EQ(decoder.pending(), !c.at_once);
  decoder.flush();
  Keys keys = before_flush;
  append(keys, drain(decoder));
  EXPECT_EQ(keys, Keys{c.key});
  EXPECT_EQ(before_flush, c.at_once ? Keys{c.key} : Keys{}) << "the Esc delay";
}

TEST_P(KeySequence, SplitAtAnyByteGivesTheSameKey) {
  const std::string& bytes = GetParam().bytes;
  for (std::size_t at = 1; at < bytes.size(); ++at) {
    EXPECT_EQ(decode_pieces({bytes.substr(0, at), bytes.substr(at)}), Keys{GetParam().key})
        << "split after byte " << at;
  }
  std::vector<std::string> one_by_one;
  for (char c : bytes) one_by_one.emplace_back(1, c);
  EXPECT_EQ(decode_pieces(one_by_one), Keys{GetParam().key});
}

TEST_P(KeySequence, KeepsItsPlaceBetweenOrdinaryKeys) {
  const KeyCase& c = GetParam();
  const Keys expected{ch('1'), c.key, ch('2')};
  if (c.at_once) {
    EXPECT_EQ(decode("1" + c.bytes + "2"), expected);
  } else {
    // Typed by hand: the Esc delay passes before the next key.
    KeyDecoder decoder;
    decoder.feed("1" + c.bytes);
    decoder.flush();
    decoder.feed("2");
    EXPECT_EQ(drain(decoder), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeySequence, testing::ValuesIn(kKeyCases));

TEST(KeyDecoder, AltF1F4F6F9BecomeCursorKeysOnceUpperCased) {
  const std::pair<std::string, int> cases[] = {
      {"\x1b[1;3P", 72}, {"\x1b[1;3S", 75}, {"\x1b[17;3~", 77}, {"\x1b[20;3~", 80}};
  for (const auto& [bytes, scan] : cases) {
    const Keys keys = decode(bytes);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(console::is_extended(console::upper_case(keys[0]), scan)) << scan;
  }
}

TEST(KeyDecoder, LoneEscWaitsForTheFlush) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_EQ(decoder.next(), "");
  EXPECT_TRUE(decoder.pending());
  decoder.flush();
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(decoder.next(), console::kEsc);
  EXPECT_EQ(decoder.next(), "");
}

TEST(KeyDecoder, EscBeforeAnotherEscIsEscItself) {
  EXPECT_EQ(decode("\x1b\x1b"), (Keys{console::kEsc, console::kEsc}));
  EXPECT_EQ(decode("\x1b\x1b[A"), (Keys{console::kEsc, ext(72)}));
  EXPECT_EQ(decode("\x1b\x1b\x1bOP"), (Keys{console::kEsc, console::kEsc, ext(59)}));
}

TEST(KeyDecoder, EscThenASequenceInALaterBurst) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  decoder.flush();
  decoder.feed("\x1b[B");
  EXPECT_EQ(drain(decoder), (Keys{console::kEsc, ext(80)}));
}

TEST(KeyDecoder, CutOffSequenceIsDroppedOnFlush) {
  for (const char* cut : {"\x1b[", "\x1b[1;", "\x1b[1;3", "\x1b[15", "\x1bO2", "\x1b[[",
                          "\x1b]11;rgb:", "\x1bP1+r", "\xc3", "\xe2\x82"}) {
    KeyDecoder decoder;
    decoder.feed(cut);
    EXPECT_TRUE(decoder.pending()) << cut;
    decoder.flush();
    decoder.feed("P");  // the rest of the sequence, arriving too late, is an ordinary key
    EXPECT_EQ(drain(decoder), Keys{ch('P')}) << cut;
  }
}

TEST(KeyDecoder, ControlCharacterCutsASequenceOffAndCountsItself) {
  EXPECT_EQ(decode("\x1b[1;\r"), Keys{ch(13)});
  EXPECT_EQ(decode("\x1bO\t"), (Keys{ext(24), ch(9)}));  // bare ESC O was Alt+O
  EXPECT_EQ(decode("\x1b[15\x1b[A"), Keys{ext(72)});
}

// What the terminal says of itself, or keys the PC never had: dropped whole, never Esc + text.
TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  const char* dropped[] = {
      "\x1b[?1;2c",                        // device attributes
      "\x1b[>41;354;0c",                   // secondary device attributes
      "\x1b[12;40R",                       // cursor position report
      "\x1b[I",                            // focus in
      "\x1b[O",                            // focus out
      "\x1b[<0;10;5M",                     // SGR mouse press
      "\x1b[<0;10;5m",                     // SGR mouse release
      "\x1b[M !!",                         // X10 mouse report
      "\x1b[32;10;5M",                     // urxvt mouse report
      "\x1b]11;rgb:0000/0000/0000\a",      // colour answer ended by BEL
      "\x1b]11;rgb:ffff/ffff/ffff\x1b\\",  // colour answer ended by ST
      "\x1bP1+r544e=787465726d\x1b\\",     // terminfo answer
      "\x1b_Gi=1;OK\x1b\\",                // graphics answer
      "\x1b[?2004;1$y",                    // mode report
      "\x1b[27;5;13~",                     // Ctrl+Enter, modifyOtherKeys
      "\x1b[99~",                          // a numbered key the PC lacks
      "\x1b[1;5E",                         // keypad 5
      "\x1bOE",                            // keypad 5, application mode
      "\x1b[2:1A",                         // sub-parameters
      "\x1b[1;99A",                        // a modifier xterm never sends
      "\x1b[[Z",                           // beyond the Linux console's F5
      "\x1b[200~\x1b[201~",                // an empty paste
  };
  for (const char* bytes : dropped) {
    EXPECT_EQ(decode(std::string(bytes) + "x"), Keys{ch('x')}) << bytes + 1;
  }
}

TEST(KeyDecoder, OtherAltCombinationsAreDropped) {
  for (const char* bytes : {"\x1b\x01", "\x1b!", "\x1b~", "\x1b[", "\x1b]", "\x1b\xc3\xa9"}) {
    EXPECT_EQ(decode(std::string(bytes)), Keys{}) << bytes + 1;
  }
}

TEST(KeyDecoder, BracketedPasteArrivesAsOrdinaryKeys) {
  EXPECT_EQ(decode("\x1b[200~1 é\r\x1b[201~"), (Keys{ch('1'), ch(' '), ch('\x82'), ch(13)}));
}

TEST(KeyDecoder, OverlongSequenceIsSkippedWithoutBeingHeld) {
  const std::string sequences[] = {
      "\x1b[" + std::string(200, '1') + "~",
      "\x1bO" + std::string(200, ';') + "P",
      "\x1b]52;c;" + std::string(5000, 'A') + "\a",
      "\x1bP" + std::string(5000, 'q') + "\x1b\\",
  };
  for (const std::string& bytes : sequences) {
    KeyDecoder decoder;
    for (char c : bytes + "x") {
      decoder.feed(std::string_view(&c, 1));
      ASSERT_LE(decoder.held_bytes(), KeyDecoder::kMaxSequenceBytes);
    }
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(drain(decoder), Keys{ch('x')}) << bytes.substr(1, 8);
  }
}

// A character the PC keyboard could not type is still a key: every screen refuses it, with the
// click, as it refuses any other key it does not take.
TEST(KeyDecoder, CharactersOutsideTheCodePageArriveAsAKeyNoScreenTakes) {
  // (The euro sign, an emoji and the glyphs of Esc's, Enter's, Backspace's and Tab's codes are
  // in the one-keyboard table.)
  EXPECT_EQ(decode("☺"), Keys{console::kUnknownKey});  // 1 in the code page: never Ctrl+A
  EXPECT_EQ(decode("1€2"), (Keys{ch('1'), console::kUnknownKey, ch('2')}));
  EXPECT_EQ(console::kUnknownKey.size(), 2u);
  EXPECT_EQ(console::kUnknownKey[0], '\0');
}

TEST(KeyDecoder, UnusableUtf8IsDropped) {
  const char* dropped[] = {
      "\x80",              // stray continuation byte
      "\xc0\xaf",          // overlong "/"
      "\xed\xa0\x80",      // surrogate
      "\xf4\x90\x80\x80",  // past U+10FFFF
      "\xff",
  };
  for (const char* bytes : dropped)
    EXPECT_EQ(decode(bytes), Keys{}) << testing::PrintToString(bytes);
  EXPECT_EQ(decode("\xc3(x"), (Keys{ch('('), ch('x')}));  // broken off: the next byte still counts
  EXPECT_EQ(decode("\xe2\x94\x1b[A"), Keys{ext(72)});
}

}  // namespace
