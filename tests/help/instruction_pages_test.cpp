// The pager's screen: the three pages letter for letter, the blank rows, the bars and the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/pager_support.hpp"

namespace {

using pager_support::Display;
using pager_support::kDisplays;
using pager_support::kPgDn;
using pager_support::kPgUp;
using pager_support::Pager;
using testing_support::colours;
using testing_support::repeat;
using testing_support::row_colours;
using testing_support::row_text;

// Compares the pager's 80 by 25 screen, text and colours, with expectations typed by hand. A table
// of lines is turned into full rows by expected_area_row, padded with blanks, so that rows without
// text are checked as strictly as the others. Routes of keys are replayed on a new pager and the
// screen is read once it waits: one suite checks the page area, the other the bars and frame
// around it. The last test calls the drawing function without the pager, on a console filled with
// another colour pair, to tell the cells it writes from those it leaves.
constexpr int kAreaLeft = 5;
constexpr int kAreaRight = 75;
// Both end columns count: 75 - 5 + 1 = 71. Change it together with them.
constexpr int kAreaWidth = 71;

// One line of text at a screen row of a page. The text starts at column 6 and must be plain ASCII
// of at most 70 characters, because its size in bytes is taken as its width in columns.
struct Line {
  int page, row;
  std::string text;
};

// Typed here on their own, so that a slip in the program's table shows up.
const std::vector<Line> kExpected = {
    {1, 6, "SOMMEN-RASTER is, zoals de naam al zegt, een puzzel-programma met"},
    {1, 7, "cijfers."},
    {1, 9, "Omdat dit programma op 8 verschillende moeilijkheidsniveau's gespeeld"},
    {1, 10, "kan worden, kan iedereen, van beginner tot gevorderde puzzelaar, er"},
    {1, 11, "met plezier gebruik van maken."},
    {1, 13, "Op Uw scherm verschijnt een vierkant, dat zowel horizontaal als"},
    {1, 14, "vertikaal in een aantal rijen is verdeeld."},
    {1, 15, "Op die manier ontstaan in het vierkant een aantal vakken."},
    {1, 16, "De omvang van het vierkant is afhankelijk van het gekozen spelniveau."},
    {1, 18, "U moet nu in elk vak een cijfer invullen."},
    {1, 19, "Dit cijfer moet minimaal 1 zijn, en mag niet hoger zijn dan 9."},
    {2, 6, "De bedoeling is, dat U de cijfers zodanig invult, dat de cijfers van"},
    {2, 7, "elke horizontale rij opgeteld het getal vormen, dat rechts naast die"},
    {2, 8, "rij wordt genoemd, en dat de cijfers van elke vertikale kolom"},
    {2, 9, "opgeteld het getal vormen, dat onder die kolom wordt genoemd."},
    {2, 10, "Bovendien moeten de cijfers van de diagonaal, die van linksboven naar"},
    {2, 11, "rechtsonder loopt, samen opgeteld gelijk zijn aan het getal, dat"},
    {2, 12, "rechtsonder de puzzel wordt genoemd."},
    {2, 14, "Om u te helpen staan achter (cq. onder) de gevraagde totalen per rij"},
    {2, 15, "en kolom de tellingen aangegeven, zoals die door U zijn ingevuld."},
    {2, 16, "Deze tellingen staan in het begin dus op 0."},
    {2, 18, "Zodra alle gevraagde tellingen overeenkomen met de door U bereikte"},
    {2, 19, "totalen, is de puzzel korrekt ingevuld."},
    {3, 6, "U kunt met behulp van de pijltjestoetsen elk vak in de puzzel"},
    {3, 7, "bereiken."},
    {3, 8, "Zodra U een getal intoetst tussen 1 en 9, wordt dat getal op de"},
    {3, 9, "plaats van de cursor ingevuld, en worden gelijk alle"},
    {3, 10, "tussentellingen bijgewerkt."},
    {3, 12, "Zodra de puzzel korrekt is ingevuld, geeft het programma dit aan."},
    {3, 13, "Als U geen oplossing kunt vinden, kunt U met [F1] een oplossing"},
    {3, 14, "opvragen, waarna het spel eindigt."},
    {3, 15, "Overigens kunnen er meerdere oplossingen mogelijk zijn."},
    {3, 17, "Met [ESCAPE] kunt U het programma altijd afbreken."},
    {3, 19, "Wij wensen U heel veel plezier met SOMMEN-RASTER."},
};

// Columns 5 to 75 of a page-area row: blank, or a blank column then the line from column 6.
std::string expected_area_row(int page, int row) {
  // Starting from blanks means that a row missing from the table is expected to be empty.
  std::string cells(kAreaWidth, ' ');
  for (const Line& line : kExpected) {
    // As many blanks are replaced as the text is long, so the row stays 71 wide. "cijfers." on
    // page 1, row 7, has 8 characters: one blank, the word in columns 6 to 13, then 62 blanks.
    if (line.page == page && line.row == row) cells.replace(1, line.text.size(), line.text);
  }
  return cells;
}

// The title with its leading blank takes 26 columns, and 45 blanks fill the bar to 71.
const std::string kHeader = " INSTRUKTIES SOMMEN-RASTER" + std::string(45, ' ');
const std::string kFooter =
    " [Esc] Hoofdmenu     [PgUp] Vorige pagina     [PgDn] Volgende pagina   ";

// The keys that lead to a page, each typed once the pager waits.
struct Route {
  // Becomes part of the test's name, so it must be unique within the table and consist of letters,
  // digits or underscores, as GoogleTest demands.
  const char* name;
  std::vector<console::Key> keys;
  int page;
};

// Every page is reached going forward, and pages 1 and 2 also going back. The last route passes 2,
// 3, 2, 1, 2 and ends on 3.
const Route kRoutes[] = {
    {"Opened", {}, 1},
    {"PgDn", {kPgDn}, 2},
    {"PgDnPgDn", {kPgDn, kPgDn}, 3},
    {"BackFromPage2", {kPgDn, kPgUp}, 1},
    {"BackFromPage3", {kPgDn, kPgDn, kPgUp}, 2},
    {"ThereAndBackAndOn", {kPgDn, kPgDn, kPgUp, kPgUp, kPgDn, kPgDn}, 3},
};

class InstructionPage : public testing::TestWithParam<Route> {};

// Blank rows matter here: row 11 has text on pages 1 and 2 but none on page 3, so text left over
// from the page before would fail the test.
TEST_P(InstructionPage, ShowsEveryRowOfThePageAreaAndNothingElse) {
  const Route& route = GetParam();
  for (const Display& display : kDisplays) {
    SCOPED_TRACE(display.name);
    Pager p(display);
    p.type_one_by_one(route.keys);
    ASSERT_TRUE(p.run_until_idle());
    // Rows 4 to 21 lie between the header bar on row 3 and the footer bar on row 22.
    for (int row = 4; row <= 21; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      EXPECT_EQ(row_text(p.page(), row, kAreaLeft, kAreaRight), expected_area_row(route.page, row));
      EXPECT_EQ(row_colours(p.page(), row, kAreaLeft, kAreaRight),
                colours(display.panel.foreground, display.panel.background, kAreaWidth));
    }
    // All keys in the routes are accepted ones, so none may click.
    EXPECT_EQ(testing_support::clicks(p.t.front_end), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, InstructionPage, testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the display is the parameter and the routes are the inner loop, the reverse of
// InstructionPage.
class InstructionScreen : public testing::TestWithParam<Display> {};

// The bars and the frame stay as drawn on entry, whatever page is shown.
TEST_P(InstructionScreen, HasHeaderAndFooterBarsInsideTheScreenFrame) {
  const Display& d = GetParam();
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.name);
    Pager p(d);
    p.type_one_by_one(route.keys);
    ASSERT_TRUE(p.run_until_idle());
    const auto& page = p.page();
    const auto border = [&](int n) { return colours(d.border.foreground, d.border.background, n); };
    const auto heading = colours(d.heading.foreground, d.heading.background, kAreaWidth);
    // Column 80 lies outside the shaded border and keeps the pair 15 on 0 on both displays.
    const auto blank = colours(15, 0, 1);

    // The widths add up to the whole row: 4 for the left border, 71 for the bar, 4 for the right
    // border and 1 blank.
    EXPECT_EQ(row_text(page, 3), "░░░║" + kHeader + "║░░░ ");
    EXPECT_EQ(row_colours(page, 3), border(4) + heading + border(4) + blank);
    EXPECT_EQ(row_text(page, 22), "░░░║" + kFooter + "║░░░ ");
    EXPECT_EQ(row_colours(page, 22), border(4) + heading + border(4) + blank);

    // The glyph takes several bytes in UTF-8, so repeat builds the row; a std::string fill takes
    // only a single char.
    const std::string shade = repeat("░", 79) + " ";
    const std::string rule = repeat("═", kAreaWidth);
    EXPECT_EQ(row_text(page, 1), shade);
    EXPECT_EQ(row_text(page, 2), "░░░╔" + rule + "╗░░░ ");
    EXPECT_EQ(row_text(page, 23), "░░░╚" + rule + "╝░░░ ");
    EXPECT_EQ(row_text(page, 24), shade);  // the frame alone: no credit line
    EXPECT_EQ(row_text(page, 25), std::string(80, ' '));
    for (int row : {1, 2, 23, 24}) EXPECT_EQ(row_colours(page, row), border(79) + blank);
    EXPECT_EQ(row_colours(page, 25), colours(15, 0, 80));
    // Only the sides are read here, as columns 5 to 75 are checked by InstructionPage.
    for (int row = 4; row <= 21; ++row) {
      EXPECT_EQ(row_text(page, row, 1, 4), "░░░║");
      EXPECT_EQ(row_text(page, row, 76, 80), "║░░░ ");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, InstructionScreen, testing::ValuesIn(kDisplays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawInstructionPage, WritesTextOnlyInTheColourPairInForce) {
  testing_support::TestConsole t;
  // Clearing in 2 on 5 marks all cells, and 14 on 1 is then set for the drawing. A cell still in 2
  // on 5 afterwards was not written.
  t.console.set_colour(2, 5);
  t.console.clear();
  t.console.set_colour(14, 1);
  help::draw_instruction_page(t.console, 3);
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const std::string area = expected_area_row(3, row);
    // An empty row within the page area counts as not written, so it must keep the 2 on 5 in all
    // 80 columns.
    const bool written = row >= 4 && row <= 21 && area != std::string(kAreaWidth, ' ');
    if (!written) {
      EXPECT_EQ(row_colours(t.console.page(), row), colours(2, 5, 80));
      continue;
    }
    // Index 0 is the blank column 5 and the text starts at index 1, so the index of its last
    // character is also its length. "bereiken." on row 7 gives 9 and is read from columns 6 to 14.
    const auto length = static_cast<int>(area.find_last_not_of(' '));
    EXPECT_EQ(row_text(t.console.page(), row, 6, 5 + length), area.substr(1, length));
    // Blanks after the text must not be written either. For a length of 9 the row is 5 columns
    // untouched, 9 written and 66 untouched.
    EXPECT_EQ(row_colours(t.console.page(), row),
              colours(2, 5, 5) + colours(14, 1, length) + colours(2, 5, 75 - length));
  }
}

}  // namespace
