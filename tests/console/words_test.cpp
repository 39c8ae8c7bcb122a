// The console's text channel: a screen's words replace the last, changes pile up, and both
// reach the front end with the page, when the program next waits.
#include "support/words.hpp"

#include <gtest/gtest.h>

#include "support/screen.hpp"

namespace {

using testing_support::TestConsole;
using words_support::change;
using words_support::menu;
using words_support::text;

TEST(ConsoleWords, NothingReachesTheFrontEndUntilTheProgramWaits) {
  TestConsole t;
  t.console.say(menu({"Kies", "1. Een"}));
  t.console.say_change("Iets");
  EXPECT_TRUE(t.front_end.said.empty());
  const int shows = t.front_end.shows;
  t.console.pause(0.0);
  EXPECT_EQ(t.front_end.said, (std::vector{menu({"Kies", "1. Een"}), change({"Iets"})}));
  EXPECT_EQ(t.front_end.shows, shows + 1);
}

TEST(ConsoleWords, AScreensWordsReplaceTheScreenBeforeAndChangesPileUp) {
  TestConsole t;
  t.console.say(menu({"Kies", "1. Een"}));
  t.console.say_change("Eerst");
  t.console.say(text({"Kop", "Alinea"}, words_support::Role::kPages));
  t.console.say(change({"Dan", "En dan"}));
  t.console.pause(0.0);
  EXPECT_EQ(t.front_end.said, (std::vector{text({"Kop", "Alinea"}, words_support::Role::kPages),
                                           change({"Eerst", "Dan", "En dan"})}));
}

TEST(ConsoleWords, WordsAreSaidOnceAndAWaitingKeyReadDoesNotSayThem) {
  TestConsole t;
  t.front_end.type_ahead({"x"});
  t.console.say_change("Een");
  EXPECT_EQ(t.console.read_key(), "x");  // a key was there: no wait, nothing said yet
  EXPECT_TRUE(t.front_end.said.empty());
  EXPECT_EQ(t.console.read_key(), "");  // none: the page is shown, the words said
  t.console.pause(0.0);
  EXPECT_EQ(t.front_end.said, (std::vector{change({"Een"})}));
}

TEST(ConsoleWords, LinesOnATopicTakeThePlaceOfThoseNotYetSaid) {
  TestConsole t;
  t.console.say_changes("vakken", {"Eerst"});
  t.console.say_change("Iets");
  EXPECT_TRUE(t.console.change_pending("vakken"));
  EXPECT_FALSE(t.console.change_pending("anders"));
  t.console.say_changes("vakken", {"Nu", "En nu"});
  t.console.pause(0.0);
  EXPECT_FALSE(t.console.change_pending("vakken"));
  t.console.say_changes("vakken", {"Later"});
  t.console.pause(0.0);
  EXPECT_EQ(t.front_end.said, (std::vector{change({"Iets", "Nu", "En nu"}), change({"Later"})}));
}

}  // namespace
