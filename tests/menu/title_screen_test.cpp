// The title screen and the main menu drawn into it, on both kinds of display.
#include "menu/title_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "menu/main_menu.hpp"
#include "support/screen.hpp"
#include "widgets/colour_roles.hpp"

namespace {

using testing_support::colours;
using testing_support::repeat;
using testing_support::row_colours;
using testing_support::row_text;
using testing_support::TestConsole;

// 79 and not 80: column 80 stays a blank on black in each row of the frame, which is why the
// expected rows end in a space.
const std::string kShade79 = repeat("░", 79);
// Three columns of shade and one of border on either side leave 79 - 2 * 4 = 71 columns, 5 to 75,
// for the panel.
const std::string kRule71 = repeat("═", 71);
const std::string kBlank71(71, ' ');

// The border's colour pair ("fb") on each kind of display: role 1, or 15 on 0 for monochrome.
std::string border(bool monochrome, int count) {
  return monochrome ? colours(15, 0, count) : colours(15, 1, count);
}
std::string panel(bool monochrome, int count) {
  return monochrome ? colours(15, 0, count) : colours(15, 4, count);
}

// Checks what both tests share, so that running it after main_menu shows the menu left the frame
// whole. The panel's text on rows 3 to 22 and the whole of row 24 are left to the callers; only
// the panel's colours are checked here.
void expect_frame(const console::Page& page, bool monochrome) {
  EXPECT_EQ(row_text(page, 1), kShade79 + " ");
  EXPECT_EQ(row_text(page, 2), "░░░╔" + kRule71 + "╗░░░ ");
  for (int row = 3; row <= 22; ++row) {
    EXPECT_EQ(row_text(page, row, 1, 4), "░░░║") << row;
    EXPECT_EQ(row_text(page, row, 76, 80), "║░░░ ") << row;
    EXPECT_EQ(row_colours(page, row, 1, 4), border(monochrome, 4)) << row;
    EXPECT_EQ(row_colours(page, row, 5, 75), panel(monochrome, 71)) << row;
    EXPECT_EQ(row_colours(page, row, 76, 80), border(monochrome, 4) + colours(15, 0, 1)) << row;
  }
  EXPECT_EQ(row_text(page, 23), "░░░╚" + kRule71 + "╝░░░ ");
  for (int row : {1, 2, 23}) {
    EXPECT_EQ(row_colours(page, row), border(monochrome, 79) + colours(15, 0, 1)) << row;
  }
  EXPECT_EQ(row_text(page, 25), std::string(80, ' '));
  EXPECT_EQ(row_colours(page, 25), colours(15, 0, 80));
}

class TitleScreen : public ::testing::TestWithParam<bool> {};

TEST_P(TitleScreen, FrameLogoAndCreditLine) {
  const bool monochrome = GetParam();
  TestConsole t(monochrome);
  const widgets::ColourRoles roles = widgets::colour_roles_for(monochrome);
  // Text on row 1 and on row 25, outside the frame, must both be gone afterwards: expect_frame
  // wants row 25 blank and bright white on black.
  t.console.write("leftover on row 1");
  t.console.move_cursor(25, 1, console::Cursor::kHide);
  t.console.write("Fout 5  op adres 12 ");
  menu::show_title_screen(t.console, roles);
  const console::Page& page = t.console.page();

  expect_frame(page, monochrome);
  for (int row : {3, 4, 10, 15, 22}) {
    EXPECT_EQ(row_text(page, row, 5, 75), kBlank71) << row;
  }
  // The block letters: five rows of "▓" and blanks from column 7, ending by column 73.
  for (int row = 5; row <= 9; ++row) {
    const std::string letters = row_text(page, row, 7, 73);
    // The search goes byte by byte: the set is the space and the three UTF-8 bytes of "▓". A stray
    // "░" would still be caught, as its last byte is 0x91 and not 0x93.
    EXPECT_EQ(letters.find_first_not_of(" \xE2\x96\x93"), std::string::npos) << row;
    EXPECT_NE(letters.find("▓"), std::string::npos) << row;
    EXPECT_EQ(row_text(page, row, 5, 6), "  ") << row;
    EXPECT_EQ(row_text(page, row, 74, 75), "  ") << row;
  }
  EXPECT_EQ(row_text(page, 7, 40, 40), "▓");  // the hyphen on the middle row alone
  EXPECT_EQ(row_text(page, 6, 40, 40), " ");
  EXPECT_EQ(row_text(page, 8, 40, 40), " ");

  // Row 24: shade with the 26-character credit line in columns 27 to 52, bright white on black.
  EXPECT_EQ(row_text(page, 24, 1, 26), repeat("░", 26));
  // The row adds up to 26 shade, 26 credit, 27 shade and the blank column 80.
  EXPECT_EQ(row_text(page, 24, 53, 80), repeat("░", 27) + " ");
  EXPECT_EQ(row_colours(page, 24, 27, 52), colours(15, 0, 26));
  EXPECT_EQ(row_colours(page, 24, 1, 26), border(monochrome, 26));
  EXPECT_EQ(row_text(page, 24, 27, 52).find("░"), std::string::npos);
  // The implementer's credit, centred in the shade row and true of every front end.
  EXPECT_EQ(row_text(page, 24, 27, 52), " Opnieuw gebouwd in C++20 ");

  EXPECT_FALSE(page.cursor_visible);
  // Later writes start in bright white on black, not in the panel's colours; main_menu, in
  // contrast, leaves the panel's pair set.
  EXPECT_EQ(page.attr, console::make_attribute(15, 0));
}

// The title screen has to come first, since the menu is drawn into its panel and the rows around
// the entries are expected blank. The 9 is typed ahead so that main_menu finds a key when it
// waits.
TEST_P(TitleScreen, MainMenuRowsInThePanelColours) {
  const bool monochrome = GetParam();
  TestConsole t(monochrome);
  const widgets::ColourRoles roles = widgets::colour_roles_for(monochrome);
  menu::show_title_screen(t.console, roles);
  t.front_end.type({"9"});
  EXPECT_EQ(menu::main_menu(t.console, roles), 9);
  const console::Page& page = t.console.page();
  // Builds the panel's 71 columns with the text at a screen column. Column 5 is index 0, so column
  // 29 gives index 24. Positions count bytes, so the text must be ASCII and end by column 75, or
  // the row would no longer be 71 long.
  auto interior = [](const std::string& text, int column) {
    std::string row(71, ' ');
    row.replace(column - 5, text.size(), text);
    return row;
  };
  EXPECT_EQ(row_text(page, 15, 5, 75), interior("1. Sommen-raster spelen", 29));
  EXPECT_EQ(row_text(page, 16, 5, 75), interior("2. Instrukties", 29));
  EXPECT_EQ(row_text(page, 17, 5, 75), interior("9. Einde programma", 29));
  EXPECT_EQ(row_text(page, 20, 5, 75), interior("Kies een mogelijkheid", 30));
  for (int row : {10, 11, 14, 18, 19, 21, 22}) EXPECT_EQ(row_text(page, row, 5, 75), kBlank71);
  for (int row = 10; row <= 22; ++row)
    EXPECT_EQ(row_colours(page, row, 5, 75), panel(monochrome, 71));
  expect_frame(page, monochrome);
  EXPECT_EQ(page.attr,
            monochrome ? console::make_attribute(15, 0) : console::make_attribute(15, 4));
  EXPECT_FALSE(page.cursor_visible);
}

// Each test runs twice, the parameter being the monochrome flag: false gives the name ending in
// Colour, true the one in Monochrome.
INSTANTIATE_TEST_SUITE_P(BothDisplays, TitleScreen, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Monochrome" : "Colour"; });

}  // namespace
