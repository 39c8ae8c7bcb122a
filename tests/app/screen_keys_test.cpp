// Each screen that waits tells the front end exactly the keys it takes, by the prompt it waits
// with; those prompts are the screens' own, and the union of their keys is the game's keys: the
// set the page keeps from the browser. Each screen names the page's buttons it reads.
#include "app/screen_keys.hpp"

#include <gtest/gtest.h>

#include <functional>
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
using console::Prompt;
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

// The program after `script`, each key typed once the program waits: what the front end was last
// told the waiting screen reads, and the key clicks so far.
struct After {
  std::function<bool(const Key&)> reads;
  int clicks;
};

After run(const Keys& script) {
  testing_support::TestConsole t;
  for (const Key& key : script) t.front_end.type({key});
  testing_support::run_until_idle([&] { app::main_loop(t.console); });
  return {t.front_end.keys_read, testing_support::clicks(t.front_end)};
}

std::function<bool(const Key&)> reads_after(const Keys& script) {
  return run(script).reads;
}

Keys last_page_script() {
  Keys script = {"2"};
  for (int page = 1; page < help::kPageCount; ++page) script.push_back(kPgDn);
  return script;
}

// The waiting screens, the way there, and the prompt each one waits with.
struct Screen {
  const char* what;
  Keys script;
  Prompt prompt;
};

std::vector<Screen> screens() {
  const Prompt square = game::play_prompt(game::GameState{}.geometry());
  return {
      {"the main menu", {}, menu::main_menu_prompt()},
      {"the level menu", {"1"}, game::level_menu_prompt()},
      {"the square", {"1", "3"}, square},
      {"the abort box", {"1", "3", kEsc}, game::abort_prompt()},
      {"the square after N", {"1", "3", kEsc, "N"}, square},
      {"the Esc prompt after F1", {"1", "2", kF1}, game::escape_prompt()},
      {"the instructions' first page", {"2"}, help::pager_prompt(1)},
      {"a middle page", {"2", kPgDn}, help::pager_prompt(2)},
      {"the last page", last_page_script(), help::pager_prompt(help::kPageCount)},
  };
}

// What the front end is told is what the screen does: every key it says the screen reads is taken
// without a click, every other key clicks once.
TEST(ScreenKeys, EachScreenTellsTheFrontEndExactlyTheKeysItTakes) {
  for (const Screen& s : screens()) {
    const After waiting = run(s.script);
    ASSERT_TRUE(waiting.reads) << s.what;
    for (const Key& key : every_key()) {
      Keys script = s.script;
      script.push_back(key);
      const int clicks = run(script).clicks - waiting.clicks;
      EXPECT_EQ(clicks, waiting.reads(key) ? 0 : 1) << s.what << ": " << name(key);
    }
  }
}

// The screens wait with the prompts the page's keys are made of, and the page's keys are made of
// the prompts the screens wait with, none left out and none besides.
TEST(ScreenKeys, TheScreensWaitWithThePromptsTheUnionIsMadeOf) {
  const std::vector<Prompt> prompts = app::the_screens_prompts();
  std::vector<bool> waited_with(prompts.size(), false);
  for (const Screen& s : screens()) {
    const std::function<bool(const Key&)> read = reads_after(s.script);
    ASSERT_TRUE(read) << s.what;
    for (const Key& key : every_key()) {
      EXPECT_EQ(read(key), s.prompt.reads(key)) << s.what << ": " << name(key);
    }
    bool among = false;
    for (std::size_t k = 0; k < prompts.size(); ++k) {
      if (!prompts[k].reads_as(s.prompt)) continue;
      among = true;
      waited_with[k] = true;
    }
    EXPECT_TRUE(among) << s.what << ": its prompt is left out of the page's keys";
  }
  for (std::size_t k = 0; k < prompts.size(); ++k) {
    EXPECT_TRUE(waited_with[k]) << "prompt " << k << ": no screen waits with it";
  }
}

TEST(ScreenKeys, TheSquareReadsAltF1F4F6F9AsTheArrowsTheyUpperCaseTo) {
  const Keys& list = game::play_prompt(game::GameState{}.geometry()).keys;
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

// Every waiting screen tells the front end which keys it reads (for the page's key buttons): the
// menus their digits, the square the arrows, digits, F1 and Esc, the abort box J and N, the
// pager Esc and the page turns it can make, the end of a game Esc alone.
TEST(KeysRead, EveryScreenNamesTheButtonsItReads) {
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
      {"the last page", last_page_script(), {kEsc, kPgUp}},
      {"the main menu after the instructions", {"2", kEsc}, {"1", "2", "9"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buttons_read_after(c.script), button_names(c.read)) << c.what;
  }
}

}  // namespace
