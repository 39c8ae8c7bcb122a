// Every waiting screen tells the device which keys it reads (for the page's key buttons): the
// menus their digits, the square the arrows, digits, F1 and Esc, the abort box J and N, the
// pager Esc and the page turns it can make, the end of a game Esc alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.hpp"
#include "help/instruction_pages.hpp"
#include "support/keys.hpp"
#include "support/screen.hpp"

namespace {

using console::Key;

using namespace testing_support::keys;

// The keys of the page's buttons.
const std::vector<Key> kButtons = {"1", "2",   "3",   "4",    "5", "6",  "7", "8", "9",   "0",
                                   kUp, kDown, kLeft, kRight, kF1, kEsc, "J", "N", kPgUp, kPgDn};

std::string name(const Key& key) {
  if (key == kEsc) return "Esc";
  if (key.size() == 2) return "scan " + std::to_string(static_cast<unsigned char>(key[1]));
  return key;
}

// The buttons the screen reached by `script` reads, as names.
std::vector<std::string> read_after(const std::vector<Key>& script) {
  testing_support::TestConsole t;
  for (const Key& key : script) t.device.type({key});
  EXPECT_TRUE(testing_support::run_until_idle([&] { app::main_loop(t.console); }));
  std::vector<std::string> read;
  if (!t.device.keys_read) return read;
  for (const Key& key : kButtons) {
    if (t.device.keys_read(key)) read.push_back(name(key));
  }
  return read;
}

std::vector<std::string> names(const std::vector<Key>& keys) {
  std::vector<std::string> out;
  for (const Key& key : keys) out.push_back(name(key));
  return out;
}

TEST(KeysRead, EveryScreenNamesTheButtonsItReads) {
  std::vector<Key> last_page = {"2"};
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
    EXPECT_EQ(read_after(c.script), names(c.read)) << c.what;
  }
}

}  // namespace
