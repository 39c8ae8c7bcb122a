// Every screen that waits for an accepted key does so through the one prompt: keys typed ahead
// and an Esc the front end still holds are drained without a click, each refused key clicks once
// and changes nothing on the screen, and the accepted key ends the wait without a click.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/abort_dialog.hpp"
#include "game/end_of_game.hpp"
#include "game/game_support.hpp"
#include "game/level_menu.hpp"
#include "help/instructions.hpp"
#include "menu/main_menu.hpp"
#include "menu/title_screen.hpp"
#include "support/keys.hpp"
#include "widgets/key_input.hpp"

namespace {

using console::extended_key;
using console::kEsc;
using console::kUnknownKey;
using game_support::Board;
using testing_support::clicks;
using testing_support::keys::kDown;
using testing_support::keys::kF1;
using testing_support::keys::kPgDn;
using testing_support::keys::kPgUp;
using testing_support::keys::kUp;

const game_support::Digits kBoard = {{1, 5, 5}, {5, 5, 4}, {5, 4, 5}};

struct Prompt {
  const char* name;
  bool title_screen;  // drawn over the title screen (else over the game board)
  void (*run)(Board&);
  console::Key accepted;
  std::vector<console::Key> refused;
};

const Prompt kPrompts[] = {
    {"MainMenu",
     true,
     [](Board& b) { menu::main_menu(b.t.console, b.roles); },
     "2",
     {"0", "3", "8", "a", "J", " ", "\r", kEsc, "\t", "\b", kF1, kUp, kDown, kPgUp, kUnknownKey,
      extended_key(104)}},
    {"LevelMenu",
     true,
     [](Board& b) { game::choose_level(b.t.console, b.roles); },
     "7",
     {"0", "9", "a", "J", " ", "\r", "\b", "\t", kUp, kDown, kF1, extended_key(60), kPgUp, kPgDn,
      kUnknownKey, extended_key(104)}},
    {"AbortDialog",
     false,
     [](Board& b) { game::confirm_abort(b.t.console, b.roles, b.game); },
     "n",
     {kEsc, "y", "Q", "1", " ", "\r", kF1, kUp, kUnknownKey,
      extended_key(49)}},  // Alt+N's scan code is no "N"
    {"EscPrompt",
     false,
     [](Board& b) { game::await_escape(b.t.console, b.roles); },
     kEsc,
     {"a", "1", "\r", " ", "J", kF1, extended_key(60), kUnknownKey, kUp}},
    {"Pager",
     true,
     [](Board& b) { help::show_instructions(b.t.console, b.roles); },
     kEsc,
     {"q", "1", " ", "\r", kUp, kPgUp, kUnknownKey}},  // PgUp on page 1
};

// The prompt's screen, drawn over what it is drawn over in the game, and its keys.
struct Screen {
  explicit Screen(const Prompt& p) : prompt(p) {
    if (prompt.title_screen) menu::show_title_screen(b.t.console, b.roles);
  }
  // True while the screen still waits (the keys ran out), false once it has returned.
  bool waits() {
    return testing_support::run_until_idle([this] { prompt.run(b); });
  }
  const Prompt& prompt;
  Board b{kBoard};
};

void PrintTo(const Prompt& prompt, std::ostream* out) {
  *out << prompt.name;
}

class KeyPrompt : public testing::TestWithParam<Prompt> {
 protected:
  Screen screen{GetParam()};
  Board& b = screen.b;
  bool waits() { return screen.waits(); }
};

TEST_P(KeyPrompt, TheAcceptedKeyEndsTheWaitWithoutAClick) {
  b.t.front_end.type({GetParam().accepted});
  EXPECT_FALSE(waits());
  EXPECT_TRUE(b.t.front_end.tones.empty());
}

TEST_P(KeyPrompt, KeysTypedAheadAndAHeldEscAreDrainedWithoutAClick) {
  b.t.front_end.type_ahead({GetParam().accepted, "x"});
  b.t.front_end.hold(kEsc);  // "1" and Esc in one write: the terminal still holds the Esc
  EXPECT_TRUE(waits()) << "a drained key was acted on";
  EXPECT_TRUE(b.t.front_end.tones.empty());
}

TEST_P(KeyPrompt, EachRefusedKeyClicksOnceAndChangesNothing) {
  Screen untouched_run(GetParam());  // the same screen, waiting with no key typed
  EXPECT_TRUE(untouched_run.waits());
  const Prompt& prompt = GetParam();
  for (const auto& key : prompt.refused) b.t.front_end.type({key});
  EXPECT_TRUE(waits());
  EXPECT_EQ(clicks(b.t.front_end), static_cast<int>(prompt.refused.size()));
  EXPECT_EQ(b.t.front_end.tones.size(), prompt.refused.size());
  for (int row = 1; row <= console::kRows; ++row) {
    const auto& page = b.t.console.page();
    const auto& untouched = untouched_run.b.t.console.page();
    EXPECT_EQ(testing_support::row_text(page, row), testing_support::row_text(untouched, row))
        << "row " << row;
    EXPECT_EQ(testing_support::row_colours(page, row), testing_support::row_colours(untouched, row))
        << "row " << row;
  }
  b.t.front_end.type({prompt.accepted});
  EXPECT_FALSE(waits());  // and the accepted key still ends it
  EXPECT_EQ(clicks(b.t.front_end), static_cast<int>(prompt.refused.size()));
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyPrompt, testing::ValuesIn(kPrompts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
