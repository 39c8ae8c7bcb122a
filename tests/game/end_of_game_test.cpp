// The end-of-game sequences: the reveal, the congratulation and the Esc prompt.
#include "game/end_of_game.hpp"

#include <gtest/gtest.h>

#include "game/game_support.hpp"

namespace {

using console::ticks_to_nanos;
using game_support::Board;
using testing_support::clicks;
using testing_support::colours;
using testing_support::row_colours;
using testing_support::row_text;

// Row targets are 9 and 12, column targets 10 and 11, and the diagonal 7 + 9 gives 16. The
// expected rows below spell these out.
const game_support::Digits kTwoByTwo = {{7, 2}, {3, 9}};

// The front end adds tone lengths rounded to the nanosecond: a tone's start may be a few
// nanoseconds off the whole ticks it stands for.
void expect_near(console::Nanos actual, console::Nanos expected) {
  // A tick lasts about 55 ms, so a microsecond of slack absorbs the rounding without hiding a tone
  // that is one tick early or late.
  EXPECT_LE(std::chrono::abs(actual - expected), std::chrono::microseconds(1));
}

// Checks the prompt box on rows 15 to 21, columns 58 to 78, both glyphs and colours. The colours
// come from the caller because they differ on a monochrome screen.
void expect_esc_prompt(const console::Page& page, int fg, int bg) {
  const char* prompt[] = {"╔═══════════════════╗", "║                   ║", "║       Druk        ║",
                          "║        op         ║", "║      ESCAPE       ║", "║                   ║",
                          "╚═══════════════════╝"};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(row_text(page, 15 + k, 58, 78), prompt[k]);
    EXPECT_EQ(row_colours(page, 15 + k, 58, 78), colours(fg, bg, 21));
  }
}

// `text` is the whole middle row including its side walls, 77 glyphs for columns 2 to 78: 75
// inside and one wall on either side.
void expect_message(const console::Page& page, const std::string& text, int fg, int bg) {
  EXPECT_EQ(row_text(page, 23, 2, 78), "╔" + testing_support::repeat("═", 75) + "╗");
  EXPECT_EQ(row_text(page, 24, 2, 78), text);
  EXPECT_EQ(row_text(page, 25, 2, 78), "╚" + testing_support::repeat("═", 75) + "╝");
  for (int row : {23, 24, 25}) EXPECT_EQ(row_colours(page, row, 2, 78), colours(fg, bg, 77));
}

// Enters the player's digits as the play loop would have left them.
void player_entries(Board& b, const game_support::Digits& digits) {
  // The digits go to the page alone and entry_grid stays zero. Geometry counts cells from 1 and
  // `digits` from 0, hence the - 1 below.
  const game::BoardGeometry g = b.game.geometry();
  for (int r = 1; r <= g.n; ++r) {
    for (int c = 1; c <= g.n; ++c) {
      b.t.console.move_cursor(g.cell_screen_row(r), g.cell_screen_column(c),
                              console::Cursor::kHide);
      b.t.console.write(std::to_string(digits[r - 1][c - 1]));
    }
  }
}

TEST(RevealSolution, WipesThePlayersDigitsAndTotalsAndWritesTheSolution) {
  for (bool monochrome : {false, true}) {
    Board b(kTwoByTwo, monochrome);
    // These entries differ from the solution in all four cells (2 for 7, 7 for 2, 8 for 3, 4 for
    // 9), so a cell left unwritten would show up.
    player_entries(b, {{2, 7}, {8, 4}});
    // A batch given with type() outlasts the drain before the prompt and then answers it; keys
    // given with type_ahead() do not, as the drain test below shows.
    b.t.front_end.type({console::kEsc});
    game::reveal_solution(b.t.console, b.roles, b.game);
    const auto& page = b.page();
    // The three blanks after the target 9, columns 34 to 36, show that no running total is left
    // beside it. Row 14 is checked the same way below the column targets.
    EXPECT_EQ(row_text(page, 9, 22, 36), "║ 7 │ 2 ║  9   ");
    EXPECT_EQ(row_text(page, 11, 22, 36), "║ 3 │ 9 ║ 12   ");
    EXPECT_EQ(row_text(page, 13, 22, 33), " 10  11   16");
    EXPECT_EQ(row_text(page, 14, 22, 36), std::string(15, ' '));
    for (int column : {24, 28}) {
      EXPECT_EQ(row_colours(page, 9, column, column), colours(15, 0, 1));
      EXPECT_EQ(row_colours(page, 11, column, column), colours(15, 0, 1));
    }
    EXPECT_EQ(row_colours(page, 14, 23, 24), colours(15, 0, 2));
    const int box_fg = monochrome ? 0 : 15, box_bg = monochrome ? 7 : 1;
    const int bar_fg = monochrome ? 0 : 15, bar_bg = monochrome ? 7 : 4;
    expect_esc_prompt(page, box_fg, box_bg);
    expect_message(page,
                   "║  Dit is een mogelijke oplossing....................                       ║",
                   bar_fg, bar_bg);
    EXPECT_EQ(row_text(page, 17, 58, 78).find("[F1]"), std::string::npos);
    EXPECT_FALSE(page.cursor_visible);
    // The prompt's pair stays in force, not the bar's. The two differ on a colour screen, 15 on 1
    // against 15 on 4, so drawing them in another order would show here.
    EXPECT_EQ(page.attr, console::make_attribute(box_fg, box_bg));
  }
}

TEST(RevealSolution, OneTickAndOnePausePerCellAfterAShortPause) {
  Board b(kTwoByTwo);
  b.t.front_end.type({console::kEsc});
  game::reveal_solution(b.t.console, b.roles, b.game);
  // round(0.3 x 18.2065) = 5 ticks, then round(0.2 x 18.2065) = 4 ticks per cell.
  const std::vector<console::Nanos> pauses = {ticks_to_nanos(5), ticks_to_nanos(4),
                                              ticks_to_nanos(4), ticks_to_nanos(4),
                                              ticks_to_nanos(4)};
  EXPECT_EQ(b.t.front_end.pauses, pauses);
  ASSERT_EQ(b.t.front_end.tones.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(b.t.front_end.tones[k].hz, 500);
    EXPECT_EQ(b.t.front_end.tones[k].ticks, 3.0 / 32);
    // A cell sounds before its own pause, so the tones start at ticks 5, 9, 13 and 17. At 3/32 of
    // a tick they end long before the next one.
    expect_near(b.t.front_end.tones[k].start, ticks_to_nanos(5 + 4 * k));
  }
}

TEST(RevealSolution, AtLevelEightEightyOneDigitsTakeAtLeastSixteenSeconds) {
  game_support::Digits digits(9, std::vector<int>(9));
  // Stepping by 2 modulo 9 puts 1 to 9 once in every row, and stepping by 1 does so in every
  // column: row one reads 1 3 5 7 9 2 4 6 8.
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) digits[r][c] = (r + 2 * c) % 9 + 1;
  }
  Board b(digits);
  b.t.front_end.type({console::kEsc});
  game::reveal_solution(b.t.console, b.roles, b.game);
  EXPECT_EQ(b.t.front_end.tones.size(), 81u);
  EXPECT_EQ(b.t.front_end.pauses.size(), 82u);
  // 5 + 81 x 4 = 329 ticks, about 18 seconds on the front end's virtual clock, so the test itself
  // does not take that long.
  EXPECT_GE(b.t.front_end.clock, std::chrono::seconds(16));
  for (int r = 1; r <= 9; ++r) {
    std::string expected = "║";
    for (int c = 1; c <= 9; ++c) {
      expected += ' ';
      expected += std::to_string(digits[r - 1][c - 1]);
      expected += ' ';
      expected += c < 9 ? "│" : "║";
    }
    // Cell rows lie two apart, from 2 to 18. Nine cells of four columns and the left wall fill
    // columns 8 to 44.
    EXPECT_EQ(row_text(b.page(), 2 * r, 8, 44), expected) << "row " << r;
  }
}

TEST(RevealSolution, EscTypedDuringTheRevealIsDrained) {
  Board b(kTwoByTwo);
  b.t.front_end.type_ahead({console::kEsc, console::kEsc});
  // True means that the prompt still waits although two Escs were typed: both were thrown away
  // before it began to read, and without a refusal click.
  EXPECT_TRUE(testing_support::run_until_idle(
      [&] { game::reveal_solution(b.t.console, b.roles, b.game); }));
  EXPECT_EQ(clicks(b.t.front_end), 0);
}

TEST(Congratulate, TenRisingTonesQueuedBeforeThePromptWithoutWaitingForThem) {
  for (bool monochrome : {false, true}) {
    Board b(kTwoByTwo, monochrome);
    player_entries(b, {{7, 2}, {3, 9}});
    b.t.front_end.type({console::kEsc});
    game::congratulate(b.t.console, b.roles, b.game);
    const auto& tones = b.t.front_end.tones;
    ASSERT_EQ(tones.size(), 10u);
    // 0.5 x 18.2065 rounds to 9 ticks. The tones run from 100 to 1000 Hz, three ticks apiece and
    // end to end, so the last starts at tick 36 and ends at 39.
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(tones[k].hz, 100 * (k + 1));
      EXPECT_EQ(tones[k].ticks, 3.0);
      expect_near(tones[k].start, ticks_to_nanos(9 + 3 * k));  // after the pause of 0.5 s
    }
    // Esc was read while the tune played: the program never waited for it.
    EXPECT_EQ(b.t.front_end.pauses, std::vector<console::Nanos>{ticks_to_nanos(9)});
    // The clock stands at tick 9, when the first tone starts. Waiting for the tune would have
    // moved it on by 30 ticks.
    EXPECT_EQ(b.t.front_end.clock, ticks_to_nanos(9));
    const int box_fg = monochrome ? 0 : 15, box_bg = monochrome ? 7 : 1;
    const int bar_fg = monochrome ? 0 : 15, bar_bg = monochrome ? 7 : 4;
    expect_esc_prompt(b.page(), box_fg, box_bg);
    expect_message(b.page(),
                   "║  GEFELICITEERD! U heeft een goede oplossing gevonden.........             ║",
                   bar_fg, bar_bg);
    EXPECT_EQ(row_text(b.page(), 9, 22, 30), "║ 7 │ 2 ║");  // the player's digits stay
  }
}

}  // namespace
