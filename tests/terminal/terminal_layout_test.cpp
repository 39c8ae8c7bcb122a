// The page's place in terminals of every size, and the notice in one too small for it.
#include "terminal/terminal_layout.hpp"

#include <gtest/gtest.h>

#include <optional>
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
  const terminal::NoticeContext plain{};
  const terminal::NoticeContext tmux{.in_tmux = true};
  const terminal::NoticeContext xterm{.in_xterm = true};
  struct Case {
    int height, width;
    terminal::NoticeContext context;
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
    EXPECT_EQ(terminal::size_notice(c.height, c.width, c.context), c.expected)
        << c.height << "x" << c.width;
  }
}

// Inside tmux: its status line is worth turning off only where it takes a row of the terminal
// tmux runs in; where that terminal is itself too low, it must grow. Without tmux's answer, the
// status line; with a terminal high enough but too narrow, neither.
TEST(TerminalLayout, TheTmuxAdviceFollowsWhatTmuxSays) {
  const std::string size_80x23 = "Het venster is te klein: nodig 80 x 25, nu 80 x 23";
  const std::string size_80x24 = "Het venster is te klein: nodig 80 x 25, nu 80 x 24";
  const std::string advice = "Maak het venster groter, dan gaat het spel verder.";
  const std::string leave = "Met Ctrl+C stopt het spel.";
  const std::string status_advice = "In tmux kost de statusregel een regel: tmux set status off";
  const std::string one_row = "Maak het venster waarin tmux draait een regel hoger.";
  using terminal::TmuxClient;
  const auto in_tmux = [](std::optional<TmuxClient> client) {
    return terminal::NoticeContext{.in_tmux = true, .tmux_client = client};
  };
  struct Case {
    int height, width;
    terminal::NoticeContext context;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // An 80 x 24 terminal: the status line first, then the row still missing.
      {23, 80, in_tmux(TmuxClient{24, true}), {size_80x23, advice, leave, status_advice, one_row}},
      {24, 80, in_tmux(TmuxClient{24, false}), {size_80x24, advice, leave, one_row}},
      // Status line on, and yet the pane as tall as the terminal (a second client's size).
      {24, 80, in_tmux(TmuxClient{24, true}), {size_80x24, advice, leave, one_row}},
      // An 80 x 25 terminal: the status line alone.
      {24, 80, in_tmux(TmuxClient{25, true}), {size_80x24, advice, leave, status_advice}},
      // The rows go to other panes: neither helps.
      {12,
       80,
       in_tmux(TmuxClient{40, false}),
       {"Het venster is te klein: nodig 80 x 25, nu 80 x 12", advice, leave}},
      {20,
       80,
       in_tmux(TmuxClient{20, false}),
       {"Het venster is te klein: nodig 80 x 25, nu 80 x 20", advice, leave,
        "Maak het venster waarin tmux draait 5 regels hoger."}},
      {24, 80, in_tmux(std::nullopt), {size_80x24, advice, leave, status_advice}},
      {30,
       60,
       in_tmux(TmuxClient{31, true}),
       {"Het venster is te klein: nodig 80 x 25, nu 60 x 30", advice, leave}},
      {24,
       30,
       in_tmux(TmuxClient{24, false}),
       {"Het venster is te klein:", "nodig 80 x 25, nu 30 x 24", "Maak het venster groter, dan",
        "gaat het spel verder.", "Met Ctrl+C stopt het spel.", "Maak het venster waarin tmux",
        "draait een regel hoger."}},
  };
  for (const Case& c : cases) {
    const auto& client = c.context.tmux_client;
    EXPECT_EQ(terminal::size_notice(c.height, c.width, c.context), c.expected)
        << c.height << "x" << c.width << " client "
        << (client ? std::to_string(client->rows) + (client->status_on ? " on" : " off") : "?");
  }
}

}  // namespace
