// The page's place in terminals of every size, and the notice in one too small for it.
#include "terminal/terminal_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using terminal::PagePlacement;

TEST(TerminalLayout, ThePageStandsInTheMiddleOfALargerTerminal) {
  struct Case {
    int height, width;
    PagePlacement expected;
  };
  const Case cases[] = {
      {25, 80, {true, 0, 0}},    {30, 100, {true, 2, 10}}, {26, 81, {true, 0, 0}},
      {50, 200, {true, 12, 60}}, {24, 80, {false, 0, 0}},  {25, 79, {false, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminal::place_page(c.height, c.width), c.expected) << c.height << "x" << c.width;
  }
}

// The notice says what is needed, what there is and what to do; inside tmux also that its
// status line costs a row. Whole within 80 x 24, broken between words in narrower terminals.
TEST(TerminalLayout, TheNoticeSaysTheSizeNeededTheSizeThereIsAndWhatToDo) {
  const std::string size_80x24 = "Het venster is te klein: nodig 80 x 25, nu 80 x 24";
  const std::string advice = "Maak het venster groter, dan gaat het spel verder.";
  const std::string tmux_advice = "In tmux kost de statusregel een regel: tmux set status off";
  struct Case {
    int height, width;
    bool in_tmux;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {24, 80, false, {size_80x24, advice}},
      {24, 80, true, {size_80x24, advice, tmux_advice}},
      {20, 60, false, {"Het venster is te klein: nodig 80 x 25, nu 60 x 20", advice}},
      {10,
       30,
       true,
       {"Het venster is te klein:", "nodig 80 x 25, nu 30 x 10", "Maak het venster groter, dan",
        "gaat het spel verder.", "In tmux kost de statusregel", "een regel: tmux set status off"}},
      {5, 12, false, {"Het venster", "is te klein:", "nodig 80 x", "25, nu 12 x", "5"}},
      {1, 10, false, {"Het"}},
      {2, 4, false, {"Het", "vens"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminal::size_notice(c.height, c.width, c.in_tmux), c.expected)
        << c.height << "x" << c.width;
  }
}

}  // namespace
