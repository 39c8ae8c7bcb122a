// The game in words: the board as a text when it is drawn, and after each key what it changed:
// the cell, its digit and its totals against their targets, the message bar, the solution.
#include <gtest/gtest.h>

#include "game/game_support.hpp"
#include "game/play_loop.hpp"
#include "support/words.hpp"

namespace {

using game_support::Board;
using game_support::Digits;
using game_support::kDown;
using game_support::kF1;
using game_support::kLeft;
using game_support::kRight;
using game_support::kUp;
using words_support::change;
using words_support::revised;
using words_support::Role;
using words_support::said_from;
using words_support::text;

// Rows 11 14 14, columns 11 14 14, diagonal 11.
const Digits kThreeByThree = {{1, 5, 5}, {5, 5, 4}, {5, 4, 5}};

// Stands last in the board's text while a cell is waiting for a key. The Esc question takes its
// place for as long as it is open, and an N puts it back, so both versions of the text are built
// from the same constants.
const char* const kKeys =
    "Pijltjestoetsen: de cursor verplaatsen. 1 tot 9: een cijfer in het vak zetten. 0 of "
    "spatie: het vak leegmaken. F1: een oplossing tonen, het spel eindigt. Esc: het spel "
    "afbreken.";
const char* const kTry = "Probeer een mogelijke oplossing te vinden.";
// The sums of kThreeByThree: row 1 is 1+5+5 = 11, row 2 is 5+5+4 = 14, and the diagonal is 1+5+5 =
// 11. A change to that square has to be carried over here and into the totals of the cases below.
const char* const kTargets =
    "Gevraagde totalen: rij 1: 11, rij 2: 14, rij 3: 14; kolom 1: 11, kolom 2: 14, "
    "kolom 3: 14; diagonaal: 11.";
const char* const kLevel = "Niveau 2: een vierkant van 3 bij 3 vakken";
// Cell (1, 1) lies on the diagonal, so its words carry a diagonal total that a cell such as (1, 2)
// does not have. The same words are expected again whenever the cursor comes back to this cell
// with the board still empty.
const char* const kStart =
    "Rij 1, kolom 1: leeg. Rij 1: 0 van 11. Kolom 1: 0 van 11. Diagonaal: 0 van 11.";

// Queues all batches first, then runs the loop until it wants a key that nobody typed or until it
// returns. The result is everything said since the board was made, so the opening words are still
// in front.
std::vector<console::Speech> play(Board& b, const std::vector<std::vector<console::Key>>& batches) {
  // One call per batch keeps the batches apart. The keys inside a batch are there together and
  // share one change, while keys in separate batches each get their own.
  for (const auto& batch : batches) b.t.front_end.type(batch);
  testing_support::run_until_idle([&] { game::play_loop(b.t.console, b.roles, b.game); });
  return b.t.front_end.said;
}

// The first thing said in each game on the 3 x 3 board. It is a full text with the board's role,
// where later versions of the board's words are expected as revisions.
const console::Speech kBoard = text({kLevel, kTry, kTargets, kKeys}, Role::kBoard);

TEST(GameWords, TheBoardAndTheFirstCellAreSaidWhenPlayStarts) {
  Board b(kThreeByThree);
  // Without keys there are exactly two items, the board and the first cell. The tests below rely
  // on that count when they skip the first two.
  EXPECT_EQ(play(b, {}), (std::vector{kBoard, change({kStart})}));
}

TEST(GameWords, EachKeySaysWhatItChanged) {
  struct Case {
    const char* name;
    std::vector<std::vector<console::Key>> batches;
    std::vector<console::Speech> said;  // after the board and the first cell
  };
  // The totals follow from the keys of the case. In "a digit, then the next cell" a 9 in (1, 1)
  // and a 4 in (2, 1) bring column 1 to 13 of 11: a total may pass its target and is said as it
  // stands. Cell (2, 1) is off the diagonal, so no diagonal total follows.
  const Case cases[] = {
      {"a digit on the diagonal",
       {{"7"}},
       {change({"Rij 1, kolom 1: 7. Rij 1: 7 van 11. Kolom 1: 7 van 11. Diagonaal: 7 van 11."})}},
      {"an arrow off the diagonal",
       {{kRight}},
       {change({"Rij 1, kolom 2: leeg. Rij 1: 0 van 11. Kolom 2: 0 van 14."})}},
      {"an arrow that wraps round says so, the digit after it does not",
       {{kUp}, {"5"}},
       {change({"Rond naar rij 3.", "Rij 3, kolom 1: leeg. Rij 3: 0 van 14. Kolom 1: 0 van 11."}),
        change({"Rij 3, kolom 1: 5. Rij 3: 5 van 14. Kolom 1: 5 van 11."})}},
      {"an arrow that wraps back to the first column",
       {{kLeft}, {kRight}},
       {change({"Rond naar kolom 3.", "Rij 1, kolom 3: leeg. Rij 1: 0 van 11. Kolom 3: 0 van 14."}),
        change({"Terug naar kolom 1.", kStart})}},
      {"a digit, then the next cell",
       {{"9"}, {kDown}, {"4"}},
       {change({"Rij 1, kolom 1: 9. Rij 1: 9 van 11. Kolom 1: 9 van 11. Diagonaal: 9 van 11."}),
        change({"Rij 2, kolom 1: leeg. Rij 2: 0 van 14. Kolom 1: 9 van 11."}),
        change({"Rij 2, kolom 1: 4. Rij 2: 4 van 14. Kolom 1: 13 van 11."})}},
      {"a digit replaced, then cleared with a space",
       {{"3"}, {"8"}, {" "}},
       {change({"Rij 1, kolom 1: 3. Rij 1: 3 van 11. Kolom 1: 3 van 11. Diagonaal: 3 van 11."}),
        change({"Rij 1, kolom 1: 8. Rij 1: 8 van 11. Kolom 1: 8 van 11. Diagonaal: 8 van 11."}),
        change({kStart})}},
      {"keys typed ahead are said together",
       {{"2", kLeft}},
       {change({"Rij 1, kolom 1: 2. Rij 1: 2 van 11. Kolom 1: 2 van 11. Diagonaal: 2 van 11.",
                "Rond naar kolom 3.",
                "Rij 1, kolom 3: leeg. Rij 1: 2 van 11. Kolom 3: 0 van 14."})}},
      {"a refused key says nothing", {{"a"}, {console::extended_key(59 + 1)}}, {}},
      {"Esc asks, and the board's words with it; N goes back to the cell and the keys",
       {{console::kEsc}, {"n"}},
       {revised({kLevel, kTry, kTargets, "Spel afbreken? (J/N)"}, Role::kQuestion),
        change({"Spel afbreken? (J/N)"}), revised({kLevel, kTry, kTargets, kKeys}, Role::kBoard),
        change({kStart})}},
      {"F1 gives the message, then the solution and the prompt, in the board's words too",
       {{kF1}},
       {change({"Dit is een mogelijke oplossing."}),
        revised({kLevel, "Dit is een mogelijke oplossing.", kTargets,
                 "Rij 1: 1, 5, 5. Rij 2: 5, 5, 4. Rij 3: 5, 4, 5.", "Druk op ESCAPE."},
                Role::kFinished),
        change({"Rij 1: 1, 5, 5. Rij 2: 5, 5, 4. Rij 3: 5, 4, 5.", "Druk op ESCAPE."})}},
  };
  // Each case gets a new board, because entries, cursor and spoken words would otherwise carry
  // over into the next one.
  for (const Case& c : cases) {
    Board b(kThreeByThree);
    // Skipping two items leaves what the keys caused. For the refused keys that remainder has to
    // be empty, which shows that they do not even repeat the cell.
    EXPECT_EQ(said_from(play(b, c.batches), 2), c.said) << c.name;
  }
}

// Here the whole key list is one batch, so the words describe the state after the last key and not
// the steps that led to it.
TEST(GameWords, KeysTypedAheadSayTheLastStateOfEveryCellTheyWroteOnce) {
  struct Case {
    const char* name;
    std::vector<console::Key> keys;  // all typed before the program looks
    std::vector<std::string> said;   // one change, after the board and the first cell
  };
  // The last case, traced: 5 in (1, 1), down, 4 in (2, 1), right, 3 in (2, 2), then three times up
  // through rows 1, 3 and 2. The wrap to row 3 goes unsaid because the cursor moved on from there.
  // Row 2 is 4+3 = 7 and the diagonal 5+3 = 8, and cell (1, 1) is said with that final diagonal
  // too.
  const Case cases[] = {
      {"a digit, the next cell and a digit there: both cells with the row's last total",
       {"5", kRight, "6"},
       {"Rij 1, kolom 1: 5. Rij 1: 11 van 11. Kolom 1: 5 van 11. Diagonaal: 5 van 11.",
        "Rij 1, kolom 2: 6. Rij 1: 11 van 11. Kolom 2: 6 van 14."}},
      {"a digit replaced: the last one only",
       {"3", "8"},
       {"Rij 1, kolom 1: 8. Rij 1: 8 van 11. Kolom 1: 8 van 11. Diagonaal: 8 van 11."}},
      {"arrows: where the cursor stopped",
       {kRight, kRight},
       {"Rij 1, kolom 3: leeg. Rij 1: 0 van 11. Kolom 3: 0 van 14."}},
      {"a digit taken back before the cursor moved on: not said",
       {"5", "0", kDown},
       {"Rij 2, kolom 1: leeg. Rij 2: 0 van 14. Kolom 1: 0 van 11."}},
      {"back on the cell written: said once, last",
       {"5", kRight, kLeft},
       {"Rij 1, kolom 1: 5. Rij 1: 5 van 11. Kolom 1: 5 van 11. Diagonaal: 5 van 11."}},
      {"two cells written, then a wrap round: the wrap just before the cursor's cell",
       {"5", kDown, "4", kLeft},
       {"Rij 1, kolom 1: 5. Rij 1: 5 van 11. Kolom 1: 9 van 11. Diagonaal: 5 van 11.",
        "Rij 2, kolom 1: 4. Rij 2: 4 van 14. Kolom 1: 9 van 11.", "Rond naar kolom 3.",
        "Rij 2, kolom 3: leeg. Rij 2: 4 van 14. Kolom 3: 0 van 14."}},
      {"a wrap round, then a digit on the cell it reached",
       {kUp, "5"},
       {"Rond naar rij 3.", "Rij 3, kolom 1: 5. Rij 3: 5 van 14. Kolom 1: 5 van 11."}},
      {"a wrap round the cursor moved on from: not said",
       {kLeft, kLeft},
       {"Rij 1, kolom 2: leeg. Rij 1: 0 van 11. Kolom 2: 0 van 14."}},
      {"three cells written, the cursor back on the last: each once, the cursor's last",
       {"5", kDown, "4", kRight, "3", kUp, kUp, kUp},
       {"Rij 1, kolom 1: 5. Rij 1: 5 van 11. Kolom 1: 9 van 11. Diagonaal: 8 van 11.",
        "Rij 2, kolom 1: 4. Rij 2: 7 van 14. Kolom 1: 9 van 11.",
        "Rij 2, kolom 2: 3. Rij 2: 7 van 14. Kolom 2: 3 van 14. Diagonaal: 8 van 11."}},
  };
  for (const Case& c : cases) {
    Board b(kThreeByThree);
    // The braces round the keys make them a single batch, and the expected vector holds a single
    // change, so words split over two changes would fail as well.
    EXPECT_EQ(said_from(play(b, {c.keys}), 2), (std::vector{change(c.said)})) << c.name;
  }
}

TEST(GameWords, TheSolvedSquareSaysItsLastCellThenTheCongratulationAlsoInTheBoardsWords) {
  Board b(kThreeByThree);
  auto keys = game_support::keys_to_fill(kThreeByThree);
  keys.resize(keys.size() - 2);  // solved at the last digit
  std::vector<std::vector<console::Key>> batches;
  // A batch per key gives the last digit a change of its own, so the final three items are the
  // cell, the revised board and the congratulation.
  for (const auto& key : keys) batches.push_back({key});
  const auto said = play(b, batches);
  // The subtraction below is unsigned: with fewer than three items it would wrap round to a huge
  // index.
  ASSERT_GE(said.size(), 3U);
  // The last 5 completes row 3 (5+4+5 = 14), column 3 (5+4+5 = 14) and the diagonal (1+5+5 = 11).
  // The cell with these totals comes before the congratulation.
  EXPECT_EQ(said_from(said, said.size() - 3),
            (std::vector{change({"Rij 3, kolom 3: 5. Rij 3: 14 van 14. Kolom 3: 14 van 14. "
                                 "Diagonaal: 11 van 11."}),
                         revised({kLevel, "GEFELICITEERD! U heeft een goede oplossing gevonden.",
                                  kTargets, "Druk op ESCAPE."},
                                 Role::kFinished),
                         change({"GEFELICITEERD! U heeft een goede oplossing gevonden.",
                                 "Druk op ESCAPE."})}));
}

TEST(GameWords, ALargerBoardNamesItsLevelAndEveryTarget) {
  // Each cell holds row + column - 1, so row r sums to 5r + 10, giving 15 up to 35. The columns
  // sum to the same values, and the diagonal is 1+3+5+7+9 = 25.
  const Digits five = {
      {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {4, 5, 6, 7, 8}, {5, 6, 7, 8, 9}};
  Board b(five);
  const auto said = play(b, {});
  // Stops the test before said[0] would read from an empty vector.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said[0], text({"Niveau 4: een vierkant van 5 bij 5 vakken", kTry,
                           "Gevraagde totalen: rij 1: 15, rij 2: 20, rij 3: 25, rij 4: 30, rij 5: "
                           "35; kolom 1: 15, kolom 2: 20, kolom 3: 25, kolom 4: 30, kolom 5: 35; "
                           "diagonaal: 25.",
                           kKeys},
                          Role::kBoard));
}

}  // namespace
