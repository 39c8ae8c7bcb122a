// The pager's keys: refused keys click and change nothing, Esc leaves, typed-ahead keys drain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.hpp"
#include "help/instruction_pages.hpp"
#include "help/pager_support.hpp"

namespace {

using console::extended_key;
using console::Key;
using pager_support::Display;
using pager_support::kDisplays;
using pager_support::kPgDn;
using pager_support::kPgUp;
using pager_support::Pager;
using testing_support::clicks;
using testing_support::row_text;

// Checks what the pager does with a key depending on when it arrives. A key the page refuses
// clicks and leaves the screen alone, an accepted one turns the page and discards those typed
// while it is drawn, and Esc returns to the caller. The tests therefore choose with care between
// separate type calls, which arrive one per wait, and one batch, which arrives together. Which
// page is showing is told from the text on row 6. The last test reaches the pager through the main
// loop instead of opening it directly.
const Display& kColour = kDisplays[0];

// The keys that lead from page 1 to `page`.
std::vector<Key> route_to(int page) {
  // Page 1 gives an empty list and page 3 two PgDn. The page must be at least 1, because page - 1
  // becomes an unsigned count.
  return std::vector<Key>(page - 1, kPgDn);
}

// The keys no page accepts: letters, digits, Enter, the space bar, arrows, function keys.
const std::vector<Key> kAlwaysRefused = {
    "a",
    "Z",
    "2",
    "9",
    {console::kEnterChar},
    " ",
    extended_key(console::scan::kUp),
    extended_key(console::scan::kDown),
    extended_key(console::scan::kLeft),
    extended_key(console::scan::kRight),
    extended_key(console::scan::kF1),
    extended_key(console::scan::kF1 + 9),  // F10
    console::kUnknownKey,                  // a character outside the code page
};

struct RefusedCase {
  const char* name;
  int page;
  std::vector<Key> keys;
};

// Takes the list by value, so adding a key leaves the caller's list, such as kAlwaysRefused,
// unchanged.
std::vector<Key> with(std::vector<Key> keys, const Key& extra) {
  keys.push_back(extra);
  return keys;
}

// PgUp is refused only on page 1 and PgDn only on page 3, so page 2 gets no extra key. That makes
// 13 keys for page 2 and 14 for each of the others in the long cases.
const RefusedCase kRefusedCases[] = {
    {"PgUpOnPage1", 1, {kPgUp}},
    {"PgDnOnPage3", 3, {kPgDn}},
    {"OtherKeysOnPage1", 1, with(kAlwaysRefused, kPgUp)},
    {"OtherKeysOnPage2", 2, kAlwaysRefused},
    {"OtherKeysOnPage3", 3, with(kAlwaysRefused, kPgDn)},
};

class RefusedKeys : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedKeys, ClickOnceEachAndChangeNothing) {
  const RefusedCase& c = GetParam();
  // This pager shows the page without any refused key and serves as the picture to compare with.
  Pager before(kColour);
  before.type_one_by_one(route_to(c.page));
  ASSERT_TRUE(before.run_until_idle());

  Pager after(kColour);
  after.type_one_by_one(route_to(c.page));
  // Typed together: refused keys are read one by one without a drain between them.
  after.t.front_end.type(c.keys);
  ASSERT_TRUE(after.run_until_idle());

  EXPECT_EQ(clicks(after.t.front_end), static_cast<int>(c.keys.size()));
  // The total of tones equals the number of clicks, so no other sound was made.
  EXPECT_EQ(after.t.front_end.tones.size(), c.keys.size());
  EXPECT_TRUE(after.page().cells == before.page().cells) << "the screen changed";
}

INSTANTIATE_TEST_SUITE_P(Pages, RefusedKeys, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The line on row 6 of `page`, by which a test knows which page is shown.
std::string first_line(int page) {
  // The text comes from the program's own table, which is enough here, as it only has to tell the
  // pages apart.
  for (const help::PageLine& line : help::instruction_lines()) {
    if (line.page == page && line.row == 6) return line.text;
  }
  ADD_FAILURE() << "no line on row 6 of page " << page;
  return {};
}
const std::string kPage1Row6 = first_line(1);
const std::string kPage2Row6 = first_line(2);
const std::string kPage3Row6 = first_line(3);

std::string page_row6(const Pager& p, const std::string& like) {
  // Reads only as many columns as the expected line is long, from column 6 on, so the blanks after
  // it play no part.
  return row_text(p.page(), 6, 6, 5 + static_cast<int>(like.size()));
}

TEST(PagerEsc, LeavesFromEveryPageAtOnceWithoutAClick) {
  const std::string* first_rows[] = {&kPage1Row6, &kPage2Row6, &kPage3Row6};
  for (const Display& display : kDisplays) {
    for (int page = 1; page <= 3; ++page) {
      SCOPED_TRACE(std::string(display.name) + " page " + std::to_string(page));
      Pager p(display);
      p.type_one_by_one(with(route_to(page), console::kEsc));
      // False means that show_instructions returned, which is what Esc must bring about.
      EXPECT_FALSE(p.run_until_idle()) << "the pager kept waiting after Esc";
      EXPECT_EQ(clicks(p.t.front_end), 0);
      // Still on display, in the panel colours with the cursor hidden, for the caller to redraw.
      EXPECT_EQ(page_row6(p, *first_rows[page - 1]), *first_rows[page - 1]);
      EXPECT_EQ(p.page().attr,
                console::make_attribute(display.panel.foreground, display.panel.background));
      EXPECT_FALSE(p.page().cursor_visible);
    }
  }
}

// The same console is used twice. The first run leaves page 3 on the screen, and the second,
// without keys, must still begin at page 1.
TEST(PagerOpening, AlwaysStartsOnPage1) {
  Pager p(kColour);
  p.type_one_by_one({kPgDn, kPgDn, console::kEsc});
  ASSERT_FALSE(p.run_until_idle());
  ASSERT_EQ(page_row6(p, kPage3Row6), kPage3Row6);
  ASSERT_TRUE(p.run_until_idle());
  EXPECT_EQ(page_row6(p, kPage1Row6), kPage1Row6);
}

struct TypedAheadCase {
  const char* name;
  std::vector<Key> batch;  // the first arrives when the pager waits, the rest while it draws
  int page;
};

const TypedAheadCase kTypedAheadCases[] = {
    {"SecondPgDnWhilePage2IsDrawn", {kPgDn, kPgDn}, 2},
    {"EscWhilePage2IsDrawn", {kPgDn, console::kEsc}, 2},
    {"MixedKeysWhilePage2IsDrawn", {kPgDn, "x", kPgDn, " "}, 2},
};

class TypedAheadKeys : public testing::TestWithParam<TypedAheadCase> {};

// Each drained key would show itself if it were handled: a second PgDn would lead to page 3, Esc
// would end the run, and x would click.
TEST_P(TypedAheadKeys, AreDrainedWithoutAClick) {
  const TypedAheadCase& c = GetParam();
  Pager p(kColour);
  p.t.front_end.type(c.batch);
  EXPECT_TRUE(p.run_until_idle()) << "a drained key was acted on";
  EXPECT_EQ(page_row6(p, kPage2Row6), kPage2Row6);
  EXPECT_EQ(clicks(p.t.front_end), 0);
}

INSTANTIATE_TEST_SUITE_P(Batches, TypedAheadKeys, testing::ValuesIn(kTypedAheadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// If the keys were kept, q would click, PgDn would turn to page 2 and Esc would leave the pager.
TEST(PagerOpening, DrainsKeysTypedBeforeItOpened) {
  Pager p(kColour);
  p.t.front_end.type_ahead({"q", kPgDn, console::kEsc});
  EXPECT_TRUE(p.run_until_idle());
  EXPECT_EQ(page_row6(p, kPage1Row6), kPage1Row6);
  EXPECT_EQ(clicks(p.t.front_end), 0);
}

TEST(MainMenuChoice2, ShowsThePagerThenTheTitleScreenAndMainMenuAgain) {
  testing_support::TestConsole t;
  t.front_end.type({"2"});
  t.front_end.type({kPgDn});
  t.front_end.type({console::kEsc});
  ASSERT_TRUE(testing_support::run_until_idle([&] { app::main_loop(t.console); }));
  // Row 3 held the pager's header bar, so blanks there show that its screen has gone.
  EXPECT_EQ(row_text(t.console.page(), 3, 5, 75), std::string(71, ' '));
  EXPECT_EQ(row_text(t.console.page(), 16, 29, 42), "2. Instrukties");
  EXPECT_EQ(row_text(t.console.page(), 20, 30, 50), "Kies een mogelijkheid");
  EXPECT_EQ(clicks(t.front_end), 0);
}

}  // namespace
