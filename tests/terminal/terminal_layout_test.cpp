// The page's place in terminals of every size, and the notice in one too small for it.
#include "terminal/terminal_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::PagePlacement;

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
    EXPECT_EQ(console::place_page(c.height, c.width), c.expected) << c.height << "x" << c.width;
  }
}

// The notice says what is needed, what there is, what to do and how to leave meanwhile; inside
// tmux also that its status line costs a row, in xterm how to let it grow. Whole within 80 x 24,
// broken between words in narrower terminals.
TEST(TerminalLayout, TheNoticeSaysTheSizeNeededTheSizeThereIsAndWhatToDo) {
  const std::string size_80x24 = "Het venster is te klein: nodig 80 x 25, nu 80 x 24";
  const std::string advice = "Maak het venster groter, dan gaat het spel verder.";
  const std::string leave = "Met Ctrl+C stopt het spel.";
  const std::string tmux_advice = "In tmux kost de statusregel een regel: tmux set status off";
  const std::string xterm_advice =
      "xterm groeit niet vanzelf: start het met xterm -geometry 80x25, of zet de resource "
      "allowWindowOps aan.";
  const console::NoticeContext plain{};
  const console::NoticeContext tmux{.in_tmux = true};
  const console::NoticeContext xterm{.in_xterm = true};
  struct Case {
    int height, width;
    console::NoticeContext context;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {24, 80, plain, {size_80x24, advice, leave}},
      {24, 80, tmux, {size_80x24, advice, leave, tmux_advice}},
      {24,
       80,
       xterm,
       {size_80x24, advice, leave,
        "xterm groeit niet vanzelf: start het met xterm -geometry 80x25, of zet de",
        "resource allowWindowOps aan."}},
      {24, 200, xterm, {size_80x24.substr(0, 43) + "200 x 24", advice, leave, xterm_advice}},
      {20, 60, plain, {"Het venster is te klein: nodig 80 x 25, nu 60 x 20", advice, leave}},
      {10,
       30,
       tmux,
       {"Het venster is te klein:", "nodig 80 x 25, nu 30 x 10", "Maak het venster groter, dan",
        "gaat het spel verder.", "Met Ctrl+C stopt het spel.", "In tmux kost de statusregel",
        "een regel: tmux set status off"}},
      {5, 12, plain, {"Het venster", "is te klein:", "nodig 80 x", "25, nu 12 x", "5"}},
      {1, 10, plain, {"Het"}},
      {2, 4, plain, {"Het", "vens"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(console::size_notice(c.height, c.width, c.context), c.expected)
        << c.height << "x" << c.width;
  }
}

}  // namespace
