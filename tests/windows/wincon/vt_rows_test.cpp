// The VT rows for Windows Terminal: each cell's colours in 24 bits from the PC's palette (brown
// as #AA5500, not the host's yellow), a run of one colour pair named once, the blink bit left
// out, the glyphs of code page 437 in UTF-8, the cursor placed first and the colours reset last.
#include "wincon/vt_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wincon {
namespace {

using console::make_attribute;
using console::Page;

struct ColourCase {
  const char* what;
  std::uint8_t attr;
  const char* want;
};

class VtColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(VtColours, NameThePcsColoursInTwentyFourBits) {
  EXPECT_EQ(vt_colours(GetParam().attr), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, VtColours,
    ::testing::Values(
        ColourCase{"light grey on black", 0x07, "\x1b[38;2;170;170;170;48;2;0;0;0m"},
        ColourCase{"brown on blue", make_attribute(6, 1), "\x1b[38;2;170;85;0;48;2;0;0;170m"},
        ColourCase{"bright white on brown", make_attribute(15, 6),
                   "\x1b[38;2;255;255;255;48;2;170;85;0m"},
        ColourCase{"yellow on red", make_attribute(14, 4), "\x1b[38;2;255;255;85;48;2;170;0;0m"},
        ColourCase{"blinking dark grey on cyan, steady", 0x80 | make_attribute(8, 3),
                   "\x1b[38;2;85;85;85;48;2;0;170;170m"}),
    [](const auto& info) {
      std::string name;
      for (const char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

const std::string kGrey = "\x1b[38;2;170;170;170;48;2;0;0;0m";
const std::string kBrownOnBlue = "\x1b[38;2;170;85;0;48;2;0;0;170m";

struct RowCase {
  const char* what;
  // Cells written into row 3 from column 1: code, attribute.
  std::vector<console::Cell> cells;
  int y, x;
  std::string want;
};

class VtRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(VtRow, IsTheCellsInUtf8WithEachColourChangeOnce) {
  const RowCase& c = GetParam();
  Page page;
  for (std::size_t i = 0; i < c.cells.size(); ++i) page.at(3, static_cast<int>(i) + 1) = c.cells[i];
  EXPECT_EQ(vt_row(page, 3, c.y, c.x), c.want);
}

std::string spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VtRow,
    ::testing::Values(
        RowCase{"blank", {}, 2, 0, "\x1b[3;1H" + kGrey + spaces(80) + "\x1b[0m"},
        RowCase{
            "placed in a larger window", {}, 5, 20, "\x1b[6;21H" + kGrey + spaces(80) + "\x1b[0m"},
        RowCase{"a run of brown on blue",
                {{'A', make_attribute(6, 1)}, {'B', make_attribute(6, 1)}},
                2,
                0,
                "\x1b[3;1H" + kBrownOnBlue + "AB" + kGrey + spaces(78) + "\x1b[0m"},
        RowCase{"the blink bit changes no colour",
                {{'a', 0x07}, {'b', 0x87}},
                2,
                0,
                "\x1b[3;1H" + kGrey + "ab" + spaces(78) + "\x1b[0m"},
        RowCase{"box drawing and shading in UTF-8",
                {{0xC9, 0x07}, {0xCD, 0x07}, {0xB0, 0x07}, {0x01, 0x07}},
                2,
                0,
                "\x1b[3;1H" + kGrey + "╔═░☺" + spaces(76) + "\x1b[0m"}),
    [](const auto& info) {
      std::string name;
      for (const char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace wincon
