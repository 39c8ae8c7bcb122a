// The text page: writing, wrapping, scrolling and the number formats, through the console.
#include <gtest/gtest.h>

#include "support/screen.hpp"

namespace {

using console::Cursor;
using testing_support::colours;
using testing_support::row_colours;
using testing_support::row_text;
using testing_support::TestConsole;

TEST(Page, WriteAdvancesTheCursorAndUsesTheColourPair) {
  TestConsole t;
  t.console.set_colour(15, 4);
  t.console.move_cursor(3, 10, Cursor::kHide);
  t.console.write("Fout ╔═╗");
  EXPECT_EQ(row_text(t.console.page(), 3, 10, 17), "Fout ╔═╗");
  EXPECT_EQ(row_colours(t.console.page(), 3, 10, 17), colours(15, 4, 8));
  EXPECT_EQ(t.console.cursor_row(), 3);
  EXPECT_EQ(t.console.cursor_column(), 18);
  EXPECT_EQ(t.console.character_at(3, 14), ' ');
  EXPECT_EQ(t.console.character_at(3, 15), 0xC9);  // ╔
  EXPECT_EQ(t.console.attribute_at(3, 15), 0x4F);
}

}  // namespace
