// The console's services: faults, the tone queue, pauses, the clock, random numbers, key reads.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/screen.hpp"

namespace {

using console::Console;
using console::Cursor;
using console::Nanos;
using testing_support::row_text;
using testing_support::TestConsole;

struct Fault {
  int number;
  int location;
};

struct FaultCase {
  const char* what;
  int number;
  std::function<void(Console&)> call;
};

TEST(ConsoleFaults, BadArgumentsRaiseTheirFaultAndTheOperationDoesNothing) {
  const std::string too_long(32768, 'x');
  // Several values sit one step outside a range: foreground 32, rows 0 and 26, column 81, tones of
  // 36 and 32768 Hz. In "x€" the first character could be written, yet nothing may appear, since
  // the cells are compared with those before the call.
  const FaultCase cases[] = {
      {"foreground 32", 5, [](Console& c) { c.set_colour(32, 0); }},
      {"background 16", 5, [](Console& c) { c.set_colour(0, 16); }},
      {"negative colour", 5, [](Console& c) { c.set_colour(-1, 0); }},
      {"row 0", 5, [](Console& c) { c.move_cursor(0, 1, Cursor::kShow); }},
      {"row 26", 5, [](Console& c) { c.move_cursor(26, 1, Cursor::kShow); }},
      {"column 81", 5, [](Console& c) { c.move_cursor(1, 81, Cursor::kShow); }},
      {"character at row 26", 5, [](Console& c) { c.character_at(26, 1); }},
      {"attribute at column 0", 5, [](Console& c) { c.attribute_at(1, 0); }},
      {"tone 36 Hz", 5, [](Console& c) { c.tone(36, 1); }},
      {"tone 32768 Hz", 5, [](Console& c) { c.tone(32768, 1); }},
      {"negative duration", 5, [](Console& c) { c.tone(440, -1); }},
      {"duration 65536", 5, [](Console& c) { c.tone(440, 65536); }},
      {"negative pause", 5, [](Console& c) { c.pause(-0.5); }},
      {"pause over a day", 5, [](Console& c) { c.pause(86401); }},
      {"glyph not in the code page", 5, [](Console& c) { c.write("x€"); }},
      {"unknown number format", 5, [](Console& c) { c.write_number(1, "#.#"); }},
      {"number beyond 16 bits", 6, [](Console& c) { c.write_number(40000); }},
      {"formatted number beyond 16 bits", 6, [](Console& c) { c.write_number(-40000, "##"); }},
      {"text over 32767 characters", 15, [&](Console& c) { c.write(too_long); }},
      {"segment of a display that is not there", 5,
       [](Console& c) {
         console::ScreenBuffer buffer{};
         c.copy_page_out(console::kMonoSegment, buffer);
       }},
  };
  for (const FaultCase& c : cases) {
    TestConsole t;
    std::vector<Fault> faults;
    t.console.install_fault_handler([&](int n, int where) { faults.push_back({n, where}); });
    t.console.set_colour(7, 0);
    t.console.move_cursor(5, 5, Cursor::kShow);
    const console::Page before = t.console.page();
    c.call(t.console);
    // This check is fatal because faults[0] is read next; it also rules out a call that raises two
    // faults.
    ASSERT_EQ(faults.size(), 1u) << c.what;
    EXPECT_EQ(faults[0].number, c.number) << c.what;
    EXPECT_GT(faults[0].location, 0) << c.what;
    EXPECT_EQ(t.console.page().cells, before.cells) << c.what;
    EXPECT_EQ(t.console.page().attr, before.attr) << c.what;
    EXPECT_EQ(t.console.cursor_row(), 5) << c.what;
    EXPECT_EQ(t.console.cursor_column(), 5) << c.what;
    EXPECT_TRUE(t.front_end.tones.empty()) << c.what;
    EXPECT_TRUE(t.front_end.pauses.empty()) << c.what;
  }
}

TEST(ConsoleFaults, TheLocationIsTheSourceLineOfTheFailingCall) {
  TestConsole t;
  int location = 0;
  t.console.install_fault_handler([&](int, int where) { location = where; });
  const int line = __LINE__ + 1;
  t.console.move_cursor(99, 1, Cursor::kHide);
  EXPECT_EQ(location, line);
}

TEST(ConsoleFaults, WithoutAHandlerAFaultClosesTheConsoleAndEndsTheProgram) {
  TestConsole t;
  try {
    t.console.set_colour(99, 0);
    FAIL() << "the program went on";
  } catch (const console::ProgramEnd& end) {
    EXPECT_NE(end.status, 0);
    EXPECT_NE(end.report.find("5"), std::string::npos) << end.report;
  }
  EXPECT_TRUE(t.front_end.closed);
}

TEST(ConsoleFaults, AFaultInsideTheHandlerIsNotTrapped) {
  TestConsole t;
  int calls = 0;
  // Row 0 is itself invalid, so the handler raises a second fault while the first is being
  // handled. That one must end the program, since calling the handler again would recurse without
  // end.
  t.console.install_fault_handler([&](int, int) {
    ++calls;
    t.console.move_cursor(0, 0, Cursor::kHide);
  });
  EXPECT_THROW(t.console.move_cursor(30, 1, Cursor::kHide), console::ProgramEnd);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(t.front_end.closed);
}

TEST(ConsoleTones, DurationsAreKeptToAThirtySecondOfATick) {
  TestConsole t;
  t.console.tone(500, 0.1);  // 3.2 thirty-seconds
  t.console.tone(800, 0.5);
  t.console.tone(200, 2);
  ASSERT_EQ(t.front_end.tones.size(), 3u);
  // 3.2 thirty-seconds lose their fraction, leaving 3 / 32 = 0.09375 tick. The other two lengths
  // are exactly 16 and 64 thirty-seconds and stay unchanged.
  EXPECT_EQ(t.front_end.tones[0].ticks, 3.0 / 32);
  EXPECT_EQ(t.front_end.tones[1].ticks, 0.5);
  EXPECT_EQ(t.front_end.tones[2].ticks, 2.0);
  // Queued, not waited for: the program goes on at once, the tones follow each other.
  EXPECT_EQ(t.front_end.clock, Nanos{0});
  // The second tone starts after 3 thirty-seconds, the third after 3 + 16. The lengths are
  // converted separately, as converting 19 at once could round to another nanosecond.
  EXPECT_EQ(t.front_end.tones[1].start, console::sub_ticks_to_nanos(3));
  EXPECT_EQ(t.front_end.tones[2].start,
            console::sub_ticks_to_nanos(3) + console::sub_ticks_to_nanos(16));
}

// The 33rd tone moves the clock to 1 tick, when the first tone ends and frees a place in the
// queue; the 34th moves it to 2.
TEST(ConsoleTones, ThirtyTwoTonesQueueAtOnceAndTheNextWaitsForTheFirstToEnd) {
  TestConsole t;
  for (int i = 0; i < 32; ++i) t.console.tone(1000, 1);
  EXPECT_EQ(t.front_end.clock, Nanos{0});
  t.console.tone(1000, 1);
  EXPECT_EQ(t.front_end.clock, console::ticks_to_nanos(1));
  t.console.tone(1000, 1);
  EXPECT_EQ(t.front_end.clock, console::ticks_to_nanos(2));
}

TEST(ConsoleTones, ClosingPlaysOutWhatIsQueued) {
  TestConsole t;
  for (int k = 1; k <= 10; ++k) t.console.tone(100 * k, 3);
  EXPECT_THROW(t.console.close_console(), console::ProgramEnd);
  EXPECT_TRUE(t.front_end.closed);
  // Ten tones of 3 ticks make 30 ticks; the upper bound leaves one nanosecond a tone for rounding.
  EXPECT_GE(t.front_end.clock, console::ticks_to_nanos(30));
  EXPECT_LE(t.front_end.clock, console::ticks_to_nanos(30) + Nanos{10});
}

TEST(ConsoleTones, TheSpeakerSoundsWholeDivisorsOfTheTimer) {
  // The PC timer runs at 1193182 Hz. Divided by 1000 that is 1193.18, which becomes 1193, and
  // 1193182 / 1193 gives 1000.15 Hz back.
  EXPECT_EQ(console::timer_divisor(1000), 1193);
  EXPECT_NEAR(console::speaker_frequency(1000), 1000.15, 0.01);
  EXPECT_EQ(console::timer_divisor(37), 32248);
  EXPECT_NEAR(console::speaker_frequency(700), 700.0, 700 * 0.005);
}

TEST(ConsolePause, WaitsWholeClockTicksRounded) {
  struct Case {
    double seconds;
    int ticks;
  };
  // A second has about 18.2 ticks, so 0.2 s is 3.64 ticks and waits 4, while 0.3 s is 5.46 and
  // waits 5. At 0.02 s, 0.36 tick rounds to no wait; at 0.03 s, 0.55 rounds to one tick.
  const Case cases[] = {{0.2, 4}, {0.3, 5}, {0.5, 9}, {1.0, 18}, {0.0, 0}, {0.02, 0}, {0.03, 1}};
  for (const Case& c : cases) {
    TestConsole t;
    t.console.pause(c.seconds);
    EXPECT_EQ(t.front_end.clock, console::ticks_to_nanos(c.ticks)) << c.seconds;
  }
}

TEST(ConsoleClock, TimeOfDayMovesInWholeClockTicks) {
  console::MemoryFrontEnd front_end(false, 3600.03);  // between two ticks: reads the earlier one
  Console console(front_end);
  const double now = console.time_of_day();
  const double ticks = now * console::kTimerHz / console::kTimerCountsPerTick;
  // The tick count is worked back from seconds, so floating-point error may leave it just under a
  // whole number; 1e-9 keeps floor from dropping a tick then.
  EXPECT_DOUBLE_EQ(ticks, std::floor(ticks + 1e-9));
  EXPECT_LE(now, 3600.03);
  EXPECT_GT(now, 3600.03 - 0.055);
}

TEST(ConsoleRandom, TheSameSeedGivesTheSameSequenceInRange) {
  TestConsole a, b;
  a.console.reseed(43210.5);
  b.console.reseed(43210.5);
  int digit_counts[10] = {};
  for (int i = 0; i < 9000; ++i) {
    const double u = a.console.random();
    ASSERT_EQ(u, b.console.random());
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    // u lies in [0, 1), so the index runs from 1 to 9: u = 0 gives 1 and u = 0.999 gives 9. Slot 0
    // stays empty, and 9000 draws put about 1000 in each other slot.
    ++digit_counts[static_cast<int>(9 * u + 1)];
  }
  EXPECT_EQ(digit_counts[0], 0);
  for (int d = 1; d <= 9; ++d) EXPECT_NEAR(digit_counts[d], 1000, 150) << d;
  b.console.reseed(43210.6);
  a.console.reseed(43210.5);
  EXPECT_NE(a.console.random(), b.console.random());
}

TEST(ConsoleRandom, TheSequenceIsTheSameOnEveryMachine) {
  // Fixed by the algorithm alone (integer arithmetic on the seed's bits).
  console::Random random(0.0);
  const double first = random.next();
  const double second = random.next();
  console::Random again(0.0);
  EXPECT_EQ(again.next(), first);
  EXPECT_EQ(again.next(), second);
  EXPECT_NE(first, second);
  EXPECT_DOUBLE_EQ(first, 0.43152799704850997);  // splitmix64, worked out by hand
}

TEST(ConsoleKeys, AnEmptyPollAnswersAtOnceAndAPollingLoopWaitsForInput) {
  TestConsole t;
  // The key is handed over only once the console waits, so the first poll finds nothing and the
  // second empty one is the poll that blocks.
  t.front_end.type({"a"});
  EXPECT_EQ(t.console.read_key(), "");   // nothing there yet: no waiting
  EXPECT_EQ(t.console.read_key(), "a");  // still nothing: now it waits, and the key comes
  EXPECT_EQ(t.console.read_key(), "");
  // Writing breaks the run of empty polls, so the next is answered at once. The one after waits,
  // and with the script used up that wait throws ScriptEnded.
  t.console.write("x");  // the program did something else: no waiting again
  EXPECT_EQ(t.console.read_key(), "");
  EXPECT_THROW(t.console.read_key(), console::ScriptEnded);
}

TEST(ConsoleKeys, AnEmptyPollShowsThePage) {
  TestConsole t;
  t.front_end.type_ahead({"k"});
  EXPECT_EQ(t.console.read_key(), "k");
  EXPECT_EQ(t.front_end.shows, 0);
  EXPECT_EQ(t.console.read_key(), "");
  EXPECT_EQ(t.front_end.shows, 1);
}

// A front end whose keys come at set times, one of them perhaps held back until a set time (as
// a terminal holds a lone Esc), or a flood that never stops.
class TimedInput : public console::FrontEnd {
 public:
  struct Arrival {
    Nanos at;
    console::Key key;
  };
  std::vector<Arrival> arrivals;
  std::optional<Nanos> held;  // the held key's due time
  bool flood = false;
  Nanos clock{0};
  int waits = 0;

  bool monochrome() const override { return false; }
  void show(const console::Page&) override {}
  // Moves the simulated clock to the earliest of the deadline, the held key's due time and the
  // next arrival, then delivers what is due. Returns true if a key entered the queue, false if
  // only time passed.
  bool wait_for_input(console::KeyQueue& keys, std::optional<Nanos> deadline) override {
    ++waits;
    // push returns false once the queue is full, which ends this loop. The clock stands still, so
    // a deadline cannot end a flood.
    if (flood) {
      while (keys.push("f")) {
      }
      return true;
    }
    // A deadline already past is raised to the clock, so time does not run backwards. Nanos::max()
    // stands for no deadline.
    Nanos until = deadline ? std::max(*deadline, clock) : Nanos::max();
    if (held) until = std::min(until, std::max(*held, clock));
    for (const Arrival& a : arrivals) {
      if (a.at > clock) until = std::min(until, a.at);
    }
    // With no deadline, held key or later arrival, the wait could not end; throwing keeps the test
    // from hanging.
    if (until == Nanos::max()) throw console::ScriptEnded{};
    clock = until;
    bool came = false;
    // Due keys go in by list order, not sorted by time. push stands before `|| came` because the
    // other order would skip it once a key had come.
    std::erase_if(arrivals, [&](const Arrival& a) {
      if (a.at > clock) return false;
      came = keys.push(a.key) || came;
      return true;
    });
    // The held Esc follows the arrivals of the same wait and is reset, so it is delivered only
    // once.
    if (held && *held <= clock) {
      held.reset();
      came = keys.push(console::kEsc) || came;
    }
    return came;
  }
  std::optional<Nanos> held_key_deadline() override { return held; }
  void drop_held_key() override { held.reset(); }
  Nanos now() override { return clock; }
  void play(int, std::int64_t) override {}
  void close() override {}
};

TEST(ConsoleDrain, AHeldKeyIsWaitedOutAndGoesWithTheRest) {
  TimedInput front_end;
  Console console(front_end);
  // The held Esc falls due at 25 ms, between the two keys. Draining removes "1" and the Esc; "2"
  // comes at 40 ms, so the first read finds nothing and the second waits for it.
  front_end.arrivals = {{Nanos{0}, "1"}, {std::chrono::milliseconds(40), "2"}};
  front_end.held = std::chrono::milliseconds(25);
  console.drain_keys();
  EXPECT_EQ(front_end.clock, std::chrono::milliseconds(25));  // no longer than the held key needs
  EXPECT_EQ(console.read_key(), "");
  EXPECT_EQ(console.read_key(), "2");  // typed after the drain: read
}

TEST(ConsoleDrain, AFloodThatKeepsComingDoesNotHoldItUp) {
  TimedInput front_end;
  Console console(front_end);
  front_end.flood = true;
  console.drain_keys();
  // Each wait reports new keys, so draining cannot wait for silence and has to stop after a fixed
  // number of rounds.
  EXPECT_EQ(front_end.waits, 64);
}

TEST(ConsoleDrain, KeysTypedDuringAPauseWaitForTheProgram) {
  TimedInput front_end;
  Console console(front_end);
  front_end.arrivals = {{std::chrono::milliseconds(500), "a"}};
  // 18 ticks are about 989 ms, so the key at 500 ms falls inside the pause; it must neither
  // shorten the pause nor be lost.
  console.pause(18 / console::kClockTicksPerSecond);        // 18 ticks, about a second
  EXPECT_EQ(front_end.clock, console::ticks_to_nanos(18));  // the whole pause, the key waking none
  EXPECT_EQ(console.read_key(), "a");
}

TEST(ConsoleKeys, UpperCasingTouchesLettersOnlyAndBothCharactersOfAnExtendedKey) {
  EXPECT_EQ(console::upper_case("j"), "J");
  EXPECT_EQ(console::upper_case("N"), "N");
  // "{" comes straight after "z", so a letter range reaching one too far would change it.
  EXPECT_EQ(console::upper_case("{"), "{");
  // The scan code is upper-cased as if it were a letter: 104 is "h" and becomes 72, "H"; 112 is
  // "p" and becomes 80, "P". 59 is ";" and stays.
  EXPECT_EQ(console::upper_case(console::extended_key(104)), console::extended_key(72));
  EXPECT_EQ(console::upper_case(console::extended_key(112)), console::extended_key(80));
  EXPECT_EQ(console::upper_case(console::extended_key(59)), console::extended_key(59));
}

}  // namespace
