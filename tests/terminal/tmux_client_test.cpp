// tmux's answer about the terminal its client runs in.
#include "terminal/tmux_client.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using terminal::TmuxClient;

TEST(TmuxClient, TheAnswerGivesTheClientsRowsAndItsStatusLine) {
  struct Case {
    std::string answer;
    std::optional<TmuxClient> expected;
  };
  const Case cases[] = {
      {"24 on\n", TmuxClient{24, true}},
      {"24 off\n", TmuxClient{24, false}},
      {"50 2\n", TmuxClient{50, true}},  // a status line of two rows
      {"24 off", TmuxClient{24, false}},
      {" on\n", std::nullopt},  // no client attached: no height
      {"24 \n", std::nullopt},  // a tmux without options in its formats
      {"24\n", std::nullopt},
      {"x24 on\n", std::nullopt},
      {"0 on\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminal::parse_tmux_client(c.answer), c.expected) << '"' << c.answer << '"';
  }
}

}  // namespace
