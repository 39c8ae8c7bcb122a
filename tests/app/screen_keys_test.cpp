// Each screen's exported key list is what that screen reads, and their union is the game's keys:
// the set the page keeps from the browser; and each screen tells the device the buttons it reads.
#include "app/screen_keys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/main_loop.hpp"
#include "game/abort_dialog.hpp"
#include "game/end_of_game.hpp"
#include "game/level_menu.hpp"
#include "game/play_loop.hpp"
#include "help/instruction_pages.hpp"
#include "help/instructions.hpp"
#include "menu/main_menu.hpp"
#include "support/keys.hpp"
#include "support/screen.hpp"

namespace {

using console::extended_key;
using console::Key;
using Keys = std::vector<Key>;

using namespace testing_support::keys;

// Every key a keyboard can give: each single character and each extended key.
Keys every_key() {
  Keys keys;
  for (int code = 0; code < 256; ++code) keys.push_back(Key{static_cast<char>(code)});
  for (int scan = 0; scan < 256; ++scan) keys.push_back(extended_key(scan));
  return keys;
}

std::string name(const Key& key) {
  if (key.size() == 2) return "scan " + std::to_string(static_cast<unsigned char>(key[1]));
  return "code " + std::to_string(static_cast<unsigned char>(key[0]));
}

bool in(const Keys& list, const Key& key) {
  return console::is_among(key, list);
}

// What the screen that `script` leads to reads, of every key.
std::function<bool(const Key&)> reads_after(const Keys& script) {
  testing_support::TestConsole t;
  for (const Key& key : script) t.device.type({key});
  EXPECT_TRUE(testing_support::run_until_idle([&] { app::main_loop(t.console); }));
  return t.device.keys_read;
}

TEST(ScreenKeys, EachScreenReadsTheKeysOfItsOwnList) {
  Keys last_page = {"2"};
  for (int page = 1; page < help::kPageCount; ++page) last_page.push_back(kPgDn);
  const Keys& pager = help::instructions_keys();
  const auto pager_without = [&](const Key& refused) {
    Keys keys;
    std::ranges::copy_if(pager, std::back_inserter(keys),
                         [&](const Key& k) { return k != refused; });
    return keys;
  };
  struct Case {
    const char* what;
    Keys script;
    std::function<bool(const Key&)> reads;  // by the screen's list
  };
  const auto by = [](const Keys& list) { return [list](const Key& key) { return in(list, key); }; };
  // The play loop upper-cases each key before it looks, the scan code of an extended key too.
  const auto upper_cased = [](const Key& key) {
    return in(game::play_loop_keys(), console::upper_case(key));
  };
  const std::vector<Case> cases = {
      {"the main menu", {}, by(menu::main_menu_keys())},
      {"the level menu", {"1"}, by(game::level_menu_keys())},
      {"the square", {"1", "3"}, upper_cased},
      {"the abort box", {"1", "3", kEsc}, by(game::abort_dialog_keys())},
      {"the Esc prompt after F1", {"1", "2", kF1}, by(game::end_of_game_keys())},
      {"the instructions' first page", {"2"}, by(pager_without(kPgUp))},
      {"a middle page", {"2", kPgDn}, by(pager)},
      {"the last page", last_page, by(pager_without(kPgDn))},
  };
  for (const Case& c : cases) {
    const std::function<bool(const Key&)> read = reads_after(c.script);
    ASSERT_TRUE(read) << c.what;
    for (const Key& key : every_key()) {
      EXPECT_EQ(read(key), c.reads(key)) << c.what << ": " << name(key);
    }
  }
}

TEST(ScreenKeys, TheSquareReadsAltF1F4F6F9AsTheArrowsTheyUpperCaseTo) {
  const Keys& list = game::play_loop_keys();
  const std::pair<int, Key> cases[] = {{104, kUp}, {107, kLeft}, {109, kRight}, {112, kDown}};
  const std::function<bool(const Key&)> read = reads_after({"1", "3"});
  ASSERT_TRUE(read);
  for (const auto& [alt_f, arrow] : cases) {
    EXPECT_TRUE(read(extended_key(alt_f))) << alt_f;
    EXPECT_FALSE(in(list, extended_key(alt_f))) << alt_f << ": the list names the arrow alone";
    EXPECT_TRUE(in(list, arrow));
  }
}

TEST(ScreenKeys, TheUnionIsTheGamesKeysEachOnce) {
  const Keys keys = app::keys_the_screens_read();
  const std::set<Key> want = {"0",    "1",   "2",   "3",  "4", "5", "6",   "7",
                              "8",    "9",   " ",   kEsc, kF1, kUp, kDown, kLeft,
                              kRight, kPgUp, kPgDn, "j",  "J", "n", "N"};
  EXPECT_EQ(std::set<Key>(keys.begin(), keys.end()), want);
  EXPECT_EQ(keys.size(), want.size()) << "a key named twice";
}

// The keys of the page's buttons.
const Keys kButtons = {"1", "2",   "3",   "4",    "5", "6",  "7", "8", "9",   "0",
                       kUp, kDown, kLeft, kRight, kF1, kEsc, "J", "N", kPgUp, kPgDn};

std::string button_name(const Key& key) {
  if (key == kEsc) return "Esc";
  if (key.size() == 2) return "scan " + std::to_string(static_cast<unsigned char>(key[1]));
  return key;
}

std::vector<std::string> button_names(const Keys& keys) {
  std::vector<std::string> out;
  for (const Key& key : keys) out.push_back(button_name(key));
  return out;
}

// The buttons the screen reached by `script` reads, as names.
std::vector<std::string> buttons_read_after(const Keys& script) {
  const std::function<bool(const Key&)> read = reads_after(script);
  std::vector<std::string> names;
  if (!read) return names;
  for (const Key& key : kButtons) {
    if (read(key)) names.push_back(button_name(key));
  }
  return names;
}

// Every waiting screen tells the device which keys it reads (for the page's key buttons): the
// menus their digits, the square the arrows, digits, F1 and Esc, the abort box J and N, the
// pager Esc and the page turns it can make, the end of a game Esc alone.
TEST(KeysRead, EveryScreenNamesTheButtonsItReads) {
  Keys last_page = {"2"};
  for (int page = 1; page < help::kPageCount; ++page) last_page.push_back(kPgDn);
  struct Case {
    const char* what;
    std::vector<Key> script, read;
  };
  const std::vector<Case> cases = {
      {"the main menu", {}, {"1", "2", "9"}},
      {"the level menu", {"1"}, {"1", "2", "3", "4", "5", "6", "7", "8", kEsc}},
      {"the square",
       {"1", "3"},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", kUp, kDown, kLeft, kRight, kF1, kEsc}},
      {"the abort box", {"1", "3", kEsc}, {"J", "N"}},
      {"the square after N",
       {"1", "3", kEsc, "N"},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", kUp, kDown, kLeft, kRight, kF1, kEsc}},
      {"the Esc prompt after F1", {"1", "2", kF1}, {kEsc}},
      {"the instructions' first page", {"2"}, {kEsc, kPgDn}},
      {"a middle page", {"2", kPgDn}, {kEsc, kPgUp, kPgDn}},
      {"the last page", last_page, {kEsc, kPgUp}},
      {"the main menu after the instructions", {"2", kEsc}, {"1", "2", "9"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buttons_read_after(c.script), button_names(c.read)) << c.what;
  }
}

}  // namespace
