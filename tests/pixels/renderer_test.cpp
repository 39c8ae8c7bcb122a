// The page as pixels: every code's glyph, the ninth column, the palette, blink, the cursor and the
// rectangle of what changed.
#include "pixels/renderer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pixels {
namespace {

using console::Page;

constexpr std::uint8_t kBrightWhiteOnBlue = 0x1F;
constexpr std::uint8_t kBlinkBit = 0x80;

// The 0-based cell of the page that code `code` is put in by page_of_all_codes.
constexpr int kAllCodesFirstCell = 0;

Page page_of_all_codes(std::uint8_t attr) {
  Page page;
  for (int code = 0; code < kCodes; ++code) {
    page.cells[kAllCodesFirstCell + code] = {static_cast<std::uint8_t>(code), attr};
  }
  return page;
}

std::uint32_t pixel(const Renderer& renderer, int cell, int x, int y) {
  const int left = (cell % console::kColumns) * kCellWidth;
  const int top = (cell / console::kColumns) * kCellHeight;
  return renderer.pixels()[static_cast<std::size_t>(top + y) * kWidth + left + x];
}

std::uint32_t xrgb(int colour) {
  return pack(kPalette[colour], PixelFormat::kXrgb);
}

// What the PC showed in column x of a glyph's row: columns 0-7 from the font, the ninth a copy
// of the eighth for the line-drawing codes and blank for all others.
bool expected_ink(int code, int x, int y) {
  const int column = x < kGlyphWidth ? x : kGlyphWidth - 1;
  const bool bit = ((kFont[code][y] >> (kGlyphWidth - 1 - column)) & 1) != 0;
  if (x < kGlyphWidth) return bit;
  return code >= 0xC0 && code <= 0xDF && bit;
}

TEST(Renderer, DrawsEveryCodeFromTheFontTableWithTheNinthColumnRule) {
  Renderer renderer(PixelFormat::kXrgb);
  renderer.render(page_of_all_codes(kBrightWhiteOnBlue), {});
  for (int code = 0; code < kCodes; ++code) {
    for (int y = 0; y < kCellHeight; ++y) {
      std::string row, want;
      for (int x = 0; x < kCellWidth; ++x) {
        row += pixel(renderer, kAllCodesFirstCell + code, x, y) == xrgb(15) ? '#' : '.';
        want += expected_ink(code, x, y) ? '#' : '.';
        ASSERT_TRUE(pixel(renderer, kAllCodesFirstCell + code, x, y) == xrgb(15) ||
                    pixel(renderer, kAllCodesFirstCell + code, x, y) == xrgb(1));
      }
      ASSERT_EQ(row, want) << "code " << code << ", row " << y;
    }
  }
}

// The table's glyphs are found through their Unicode names, so codes whose shape is known
// tell whether the right glyph landed at each code.
TEST(FontTable, KnownShapesSitAtTheirCodes) {
  struct Case {
    int code;
    std::uint8_t top_row, bottom_row;
    bool blank;  // every row empty
  };
  const Case cases[] = {
      {0x00, 0x00, 0x00, true},   // blank, as the page's code 0 shows
      {0x20, 0x00, 0x00, true},   // space
      {0xFF, 0x00, 0x00, true},   // no-break space
      {0xDB, 0xFF, 0xFF, false},  // full block
      {0xDC, 0x00, 0xFF, false},  // lower half block
      {0xDF, 0xFF, 0x00, false},  // upper half block
      {0xDD, 0xF0, 0xF0, false},  // left half block
      {0xDE, 0x0F, 0x0F, false},  // right half block
      {0xC4, 0x00, 0x00, false},  // ─: a line through the middle only
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kFont[c.code].front(), c.top_row) << "code " << c.code;
    EXPECT_EQ(kFont[c.code].back(), c.bottom_row) << "code " << c.code;
    EXPECT_EQ(kFont[c.code] == GlyphBitmap{}, c.blank) << "code " << c.code;
  }
  // Letters are not blank, and differ from each other and from their other case.
  for (const auto& [a, b] : {std::pair{'A', 'B'}, {'a', 'A'}, {'0', 'O'}, {'1', 'l'}}) {
    EXPECT_NE(kFont[a], kFont[b]) << a << " and " << b;
    EXPECT_NE(kFont[a], kFont[0]) << a;
  }
}

TEST(Renderer, NinthColumnJoinsOnlyTheLineDrawingCodes) {
  struct Case {
    std::uint8_t code;
    bool ninth_column_inked_somewhere;
  };
  // Every case has ink in its eighth column, so only the rule decides the ninth.
  const Case cases[] = {
      {0xC4, true},   // ─ runs on into the next cell
      {0xCD, true},   // ═
      {0xDB, true},   // █
      {0xC0, true},   // └, the first of the range
      {0xDF, true},   // ▀, the last
      {0xB2, false},  // ▓, just before the range: its ninth column is background
      {0xB0, false},  // ░
      {'_', false},   // the underscore's line stops short of the next one
  };
  for (const Case& c : cases) {
    Page page;
    page.cells[0] = {c.code, kBrightWhiteOnBlue};
    Renderer renderer(PixelFormat::kXrgb);
    renderer.render(page, {});
    bool inked = false, eighth_inked = false;
    for (int y = 0; y < kCellHeight; ++y) {
      const bool eighth = pixel(renderer, 0, kGlyphWidth - 1, y) == xrgb(15);
      const bool ninth = pixel(renderer, 0, kGlyphWidth, y) == xrgb(15);
      if (c.ninth_column_inked_somewhere) {
        EXPECT_EQ(ninth, eighth) << int{c.code} << " row " << y;
      }
      inked = inked || ninth;
      eighth_inked = eighth_inked || eighth;
    }
    ASSERT_TRUE(eighth_inked) << "code " << int{c.code};
    EXPECT_EQ(inked, c.ninth_column_inked_somewhere) << "code " << int{c.code};
  }
}

TEST(Palette, IsTheVgaTextPaletteInBothPixelFormats) {
  const std::array<std::uint32_t, 16> want_xrgb = {
      0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
      0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
      0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
  };
  Page page;
  for (int colour = 0; colour < 16; ++colour) {
    // Background colours reach only 0-7; 8-15 are drawn as foreground of a full block.
    page.cells[colour] = {0xDB, static_cast<std::uint8_t>(colour)};
  }
  Renderer xrgb_renderer(PixelFormat::kXrgb);
  Renderer abgr_renderer(PixelFormat::kAbgr);
  xrgb_renderer.render(page, {});
  abgr_renderer.render(page, {});
  for (int colour = 0; colour < 16; ++colour) {
    const std::uint32_t x = want_xrgb[colour];
    const std::uint32_t abgr =
        (x & 0xFF00FF00U) | ((x & 0x00FF0000U) >> 16) | ((x & 0x000000FFU) << 16);
    EXPECT_EQ(pixel(xrgb_renderer, colour, 4, 8), x) << "colour " << colour;
    EXPECT_EQ(pixel(abgr_renderer, colour, 4, 8), abgr) << "colour " << colour;
  }
}

TEST(Blink, PhasesFollowThePcFrameCount) {
  struct Case {
    double seconds;
    bool cursor_on, text_on;
  };
  // 16 frames at 70 Hz: 0.2286 s; 32 frames: 0.4571 s.
  const Case cases[] = {
      {0.0, true, true},    {0.228, true, true},  {0.229, false, true},  {0.457, false, true},
      {0.458, true, false}, {0.685, true, false}, {0.686, false, false}, {0.914, false, false},
      {0.915, true, true},  {10.0, false, false},
  };
  for (const Case& c : cases) {
    const auto elapsed =
        std::chrono::duration_cast<Nanos>(std::chrono::duration<double>(c.seconds));
    EXPECT_EQ(blink_phases(elapsed), (BlinkPhases{c.cursor_on, c.text_on})) << c.seconds << " s";
  }
  // The next change is the first nanosecond at which a phase differs.
  for (const Nanos at : {Nanos{0}, Nanos{228'000'000}, Nanos{457'142'856}, Nanos{999'999'999}}) {
    const Nanos next = next_blink_change(at);
    EXPECT_GT(next, at);
    EXPECT_NE(blink_phases(next), blink_phases(at)) << at.count();
    EXPECT_EQ(blink_phases(next - Nanos{1}), blink_phases(at)) << at.count();
  }
  EXPECT_EQ(next_blink_change(Nanos{0}), Nanos{228'571'429});
}

TEST(Blink, BlinkingTextLosesItsInkInTheOffPhaseOnly) {
  Page page;
  page.cells[0] = {0xDB, static_cast<std::uint8_t>(0x1E | kBlinkBit)};  // yellow on blue
  page.cells[1] = {0xDB, 0x1E};
  Renderer renderer(PixelFormat::kXrgb);
  renderer.render(page, {true, true});
  EXPECT_EQ(pixel(renderer, 0, 3, 3), xrgb(14));
  renderer.render(page, {true, false});
  EXPECT_EQ(pixel(renderer, 0, 3, 3), xrgb(1));
  EXPECT_EQ(pixel(renderer, 1, 3, 3), xrgb(14));
  // The cursor's phase alone does not touch blinking text.
  renderer.render(page, {false, true});
  EXPECT_EQ(pixel(renderer, 0, 3, 3), xrgb(14));
}

TEST(Cursor, IsTheBottomTwoLinesInTheCellsForegroundWhileShownAndOn) {
  struct Case {
    bool visible, on;
    bool drawn;
  };
  const Case cases[] = {
      {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    Page page;
    page.cursor_row = 3;
    page.cursor_column = 10;
    page.cursor_visible = c.visible;
    const int cell = 2 * console::kColumns + 9;
    page.cells[cell] = {'A', 0x4E};  // yellow on red
    Renderer renderer(PixelFormat::kXrgb);
    renderer.render(page, {c.on, true});
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        const bool underline = c.drawn && y >= kCursorFirstLine && y <= kCursorLastLine;
        const int want = underline || expected_ink('A', x, y) ? 14 : 4;
        ASSERT_EQ(pixel(renderer, cell, x, y), xrgb(want))
            << "visible " << c.visible << " on " << c.on << " at " << x << "," << y;
      }
    }
  }
}

TEST(Renderer, ReportsTheRectangleOfWhatChanged) {
  Renderer renderer(PixelFormat::kAbgr);
  Page page;
  EXPECT_EQ(renderer.render(page, {}), (Rect{0, 0, kWidth, kHeight}));
  EXPECT_TRUE(renderer.render(page, {}).empty());
  page.at(2, 3) = {'x', 0x07};
  EXPECT_EQ(renderer.render(page, {}),
            (Rect{2 * kCellWidth, kCellHeight, kCellWidth, kCellHeight}));
  page.at(5, 1) = {'y', 0x07};
  page.at(4, 7) = {'z', 0x07};
  EXPECT_EQ(renderer.render(page, {}), (Rect{0, 3 * kCellHeight, 7 * kCellWidth, 2 * kCellHeight}));
  // A new colour is a change too; the same character in the same colour is not.
  page.at(5, 1).attr = 0x17;
  EXPECT_EQ(renderer.render(page, {}), (Rect{0, 4 * kCellHeight, kCellWidth, kCellHeight}));
  page.at(5, 1).attr = 0x17;
  EXPECT_TRUE(renderer.render(page, {}).empty());
  // The cursor's blink redraws its own cell only; a hidden cursor's blink changes nothing.
  page.cursor_row = 25;
  page.cursor_column = 80;
  page.cursor_visible = true;
  const Rect last_cell{79 * kCellWidth, 24 * kCellHeight, kCellWidth, kCellHeight};
  EXPECT_EQ(renderer.render(page, {true, true}), last_cell);
  EXPECT_EQ(renderer.render(page, {false, true}), last_cell);
  page.cursor_visible = false;
  EXPECT_TRUE(renderer.render(page, {false, true}).empty());
  EXPECT_TRUE(renderer.render(page, {true, false}).empty());
}

TEST(Renderer, ReportsEveryChangedRowOfCellsApart) {
  // A digit in the square and the two totals it moves: each changed row one part (row 3 from
  // the digit to its totals), not the rectangle round both rows.
  Renderer renderer(PixelFormat::kXrgb);
  Page page;
  renderer.render(page, {});
  EXPECT_EQ(renderer.changed_parts().size(), static_cast<std::size_t>(console::kRows));
  page.at(3, 10) = {'5', 0x0F};
  page.at(3, 50) = {'1', 0x0F};
  page.at(3, 51) = {'5', 0x0F};
  page.at(20, 12) = {'5', 0x0F};
  EXPECT_EQ(renderer.render(page, {}),
            (Rect{9 * kCellWidth, 2 * kCellHeight, 42 * kCellWidth, 18 * kCellHeight}));
  const std::vector<Rect> want = {
      {9 * kCellWidth, 2 * kCellHeight, 42 * kCellWidth, kCellHeight},
      {11 * kCellWidth, 19 * kCellHeight, kCellWidth, kCellHeight},
  };
  EXPECT_EQ(renderer.changed_parts(), want);
  renderer.render(page, {});
  EXPECT_TRUE(renderer.changed_parts().empty());
}

TEST(Renderer, PageBlinksOnlyWithAVisibleCursorOrBlinkingInk) {
  Page page;
  EXPECT_FALSE(page_blinks(page));
  page.cells[100] = {' ', static_cast<std::uint8_t>(0x1F | kBlinkBit)};
  EXPECT_FALSE(page_blinks(page)) << "a blinking blank shows nothing that blinks";
  page.cells[101] = {'A', static_cast<std::uint8_t>(0x11 | kBlinkBit)};
  EXPECT_FALSE(page_blinks(page)) << "ink in the background colour shows nothing";
  page.cells[102] = {'A', static_cast<std::uint8_t>(0x1F | kBlinkBit)};
  EXPECT_TRUE(page_blinks(page));
  page.cells[102].attr = 0x1F;
  EXPECT_FALSE(page_blinks(page));
  page.cursor_visible = true;
  EXPECT_TRUE(page_blinks(page));
}

}  // namespace
}  // namespace pixels
