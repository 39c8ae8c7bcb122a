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

TEST(TerminalLayout, TheNoticeSaysTheSizeNeededAndTheSizeThereIs) {
  struct Case {
    int height, width;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {20, 60, {"Het venster is te klein: nodig 80 x 25, nu 60 x 20"}},
      {24, 80, {"Het venster is te klein: nodig 80 x 25, nu 80 x 24"}},
      {10, 30, {"Het venster is te klein:", "nodig 80 x 25, nu 30 x 10"}},
      {5, 12, {"Het venster ", "nodig 80 x 2"}},
      {1, 10, {"Het venste"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(console::size_notice(c.height, c.width), c.expected) << c.height << "x" << c.width;
  }
}

}  // namespace
