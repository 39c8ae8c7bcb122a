// The text page: writing, wrapping, scrolling, the number formats and the page copies.
#include <gtest/gtest.h>

#include <string>

#include "support/screen.hpp"

namespace {

using console::Cursor;
using testing_support::colours;
using testing_support::row_colours;
using testing_support::row_text;
using testing_support::TestConsole;

// Writes through the console and reads the resulting page back as text, colours and cursor
// position. Rows and columns count from 1, and a fresh console starts at the top left in 7 on 0.
// The tests follow the cursor over the right edge and the bottom, where the page scrolls, and then
// cover number layouts and copying the page to and from a buffer of 16-bit cells.
TEST(Page, WriteAdvancesTheCursorInTheColourPair) {
  TestConsole t;
  t.console.set_colour(15, 4);
  t.console.move_cursor(3, 10, Cursor::kHide);
  t.console.write("Fout ╔═╗");
  EXPECT_EQ(row_text(t.console.page(), 3, 9, 18), " Fout ╔═╗ ");
  EXPECT_EQ(row_colours(t.console.page(), 3, 10, 17), colours(15, 4, 8));
  EXPECT_EQ(row_colours(t.console.page(), 3, 18, 18), colours(7, 0, 1));
  EXPECT_EQ(t.console.cursor_row(), 3);
  EXPECT_EQ(t.console.cursor_column(), 18);
  EXPECT_EQ(t.console.character_at(3, 15), 0xC9);  // ╔
  EXPECT_EQ(t.console.attribute_at(3, 15), 0x4F);
}

TEST(Page, BlinkingForegroundsAndHighBackgroundsFoldIntoTheAttribute) {
  TestConsole t;
  t.console.set_colour(17, 12);  // blinking blue on (12 - 8 =) red
  t.console.write("x");
  EXPECT_EQ(t.console.attribute_at(1, 1), 0x80 | 0x40 | 0x01);
}

TEST(Page, WritingPastColumn80WrapsAndPastRow25Scrolls) {
  TestConsole t;
  t.console.move_cursor(1, 1, Cursor::kHide);
  t.console.write("top");
  t.console.move_cursor(24, 79, Cursor::kHide);
  // From column 79, a and b fill the row and c wraps to column 1 of row 25, which leaves the
  // cursor in column 2 without a scroll.
  t.console.write("abc");
  EXPECT_EQ(row_text(t.console.page(), 24, 79, 80), "ab");
  EXPECT_EQ(row_text(t.console.page(), 25, 1, 1), "c");
  EXPECT_EQ(t.console.cursor_row(), 25);
  EXPECT_EQ(t.console.cursor_column(), 2);

  // The new pair shows which colours a scroll gives the row it opens. The scroll comes with the
  // write to the last cell, not with the next character, so z is already on row 24 afterwards.
  t.console.set_colour(0, 2);
  t.console.move_cursor(25, 80, Cursor::kHide);
  t.console.write("z");  // the last cell: the page moves up a row
  EXPECT_EQ(row_text(t.console.page(), 1, 1, 3), "   ");
  EXPECT_EQ(row_text(t.console.page(), 23, 79, 80), "ab");
  EXPECT_EQ(row_text(t.console.page(), 24, 1, 1), "c");
  EXPECT_EQ(row_text(t.console.page(), 24, 80, 80), "z");
  EXPECT_EQ(row_text(t.console.page(), 25), std::string(80, ' '));
  EXPECT_EQ(row_colours(t.console.page(), 25), colours(0, 2, 80));
  EXPECT_EQ(t.console.cursor_row(), 25);
  EXPECT_EQ(t.console.cursor_column(), 1);
}

TEST(Page, EndLineMovesToTheNextRowAndScrollsOnlyAtTheBottom) {
  TestConsole t;
  t.console.move_cursor(5, 40, Cursor::kHide);
  t.console.end_line();
  EXPECT_EQ(t.console.cursor_row(), 6);
  EXPECT_EQ(t.console.cursor_column(), 1);
  t.console.move_cursor(2, 1, Cursor::kHide);
  t.console.write("keep");
  t.console.move_cursor(25, 7, Cursor::kHide);
  t.console.end_line();
  // The text moved from row 2 to row 1, so ending the line on row 25 scrolled by exactly one.
  EXPECT_EQ(row_text(t.console.page(), 1, 1, 4), "keep");
  EXPECT_EQ(t.console.cursor_row(), 25);
}

TEST(Page, ClearBlanksEveryCellInTheColourPairAndHomesTheCursor) {
  TestConsole t;
  t.console.write("junk");
  t.console.set_colour(7, 0);
  t.console.move_cursor(12, 12, Cursor::kShow);
  t.console.clear();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(row_text(t.console.page(), row), std::string(80, ' '));
    EXPECT_EQ(row_colours(t.console.page(), row), colours(7, 0, 80));
  }
  EXPECT_EQ(t.console.cursor_row(), 1);
  EXPECT_EQ(t.console.cursor_column(), 1);
}

TEST(Page, CursorVisibilityIsShownHiddenOrKept) {
  TestConsole t;
  t.console.move_cursor(2, 2, Cursor::kShow);
  EXPECT_TRUE(t.console.page().cursor_visible);
  t.console.move_cursor(3, 3, Cursor::kKeep);
  EXPECT_TRUE(t.console.page().cursor_visible);
  t.console.move_cursor(4, 4, Cursor::kHide);
  EXPECT_FALSE(t.console.page().cursor_visible);
}

// The plain form puts a space or minus before the digits and a space after them. A format gives
// the width in # signs, and the minus takes one: -5 fits "##", but -12 needs three places and gets
// a % in front.
struct NumberCase {
  int value;
  const char* format;  // nullptr: the plain number form
  const char* shown;
};

TEST(Page, NumberForms) {
  const NumberCase cases[] = {
      {5, nullptr, " 5 "}, {-5, nullptr, "-5 "}, {0, nullptr, " 0 "}, {123, nullptr, " 123 "},
      {7, "#", "7"},       {12, "#", "%12"},     {0, "##", " 0"},     {9, "##", " 9"},
      {81, "##", "81"},    {123, "##", "%123"},  {-5, "##", "-5"},    {-12, "##", "%-12"},
  };
  for (const NumberCase& c : cases) {
    TestConsole t;
    if (c.format) {
      t.console.write_number(c.value, c.format);
    } else {
      t.console.write_number(c.value);
    }
    const int width = static_cast<int>(std::string(c.shown).size());
    // Reads one cell more than expected, so that an extra character written after the number is
    // noticed.
    EXPECT_EQ(row_text(t.console.page(), 1, 1, width + 1), std::string(c.shown) + " ")
        << c.value << " " << (c.format ? c.format : "plain");
    EXPECT_EQ(t.console.cursor_column(), width + 1);
  }
}

TEST(Page, CopyOutAndInRestoresEveryCellOfTheDisplaysOwnSegment) {
  for (bool monochrome : {false, true}) {
    TestConsole t(monochrome);
    const std::uint16_t segment = monochrome ? console::kMonoSegment : console::kColourSegment;
    t.console.set_colour(14, 1);
    t.console.move_cursor(10, 20, Cursor::kHide);
    t.console.write("▓é");
    console::ScreenBuffer buffer{};
    t.console.copy_page_out(segment, buffer);
    // Row 10, column 20 is index 9 * 80 + 19. The low byte holds the character code and the high
    // byte the attribute, 14 on 1 being 0x1E.
    EXPECT_EQ(buffer[9 * 80 + 19], 0x1E00 | 0xB2);
    EXPECT_EQ(buffer[9 * 80 + 20], 0x1E00 | 0x82);
    const console::Page before = t.console.page();
    t.console.set_colour(7, 0);
    t.console.clear();
    t.console.copy_page_in(segment, buffer);
    // Only the cells are compared: the clear has sent the cursor home, and the colour pair is now
    // 7 on 0.
    EXPECT_EQ(t.console.page().cells, before.cells);
  }
}

TEST(Page, PeekMonoPageMatchesTheProbeOnlyOnAMonochromeDisplay) {
  for (bool monochrome : {false, true}) {
    TestConsole t(monochrome);
    t.console.write("H");
    // Compares two truth values: the peek must find the H on a monochrome display and must return
    // something else on a colour one.
    EXPECT_EQ(t.console.peek_mono_page() == t.console.character_at(1, 1), monochrome);
  }
}

}  // namespace
