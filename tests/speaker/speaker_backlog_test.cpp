// Tones given before the audio device opened: the device joins in where they have got to.
#include "speaker/speaker_backlog.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "console/tones.hpp"
#include "speaker/speaker_render.hpp"

namespace {

using console::kSubTicks;
using console::Nanos;
using console::ticks_to_nanos;
using speaker::SpeakerBacklog;
using speaker::SquareWaveRenderer;

constexpr int kRate = 48000;

std::int64_t frames_of_ticks(double ticks) {
  return std::llround(ticks * 65536.0 / 1193182.0 * kRate);
}

TEST(SpeakerBacklog, TheDeviceJoinsInWhereTheTonesHaveGotTo) {
  SpeakerBacklog backlog;
  backlog.add(Nanos{0}, 400, 2 * kSubTicks);
  backlog.add(Nanos{0}, 500, 2 * kSubTicks);
  SquareWaveRenderer renderer(kRate);
  backlog.hand_over(renderer, ticks_to_nanos(3));
  EXPECT_TRUE(backlog.empty());
  EXPECT_EQ(renderer.queued(), 1U);
  EXPECT_NEAR(static_cast<double>(renderer.frames_left()), static_cast<double>(frames_of_ticks(1)),
              1.0);
}

TEST(SpeakerBacklog, TonesWhoseTimeIsOverAreDropped) {
  SpeakerBacklog backlog;
  backlog.add(Nanos{0}, 400, kSubTicks);
  SquareWaveRenderer renderer(kRate);
  backlog.hand_over(renderer, ticks_to_nanos(1));
  EXPECT_TRUE(renderer.idle());
  EXPECT_TRUE(backlog.empty());
}

TEST(SpeakerBacklog, AToneGivenAfterSilenceStartsANewRun) {
  SpeakerBacklog backlog;
  backlog.add(Nanos{0}, 400, kSubTicks);
  backlog.add(ticks_to_nanos(5), 600, 2 * kSubTicks);  // the first had ended at tick 1
  backlog.add(ticks_to_nanos(6), 0, 0);                // nothing to play
  SquareWaveRenderer renderer(kRate);
  backlog.hand_over(renderer, ticks_to_nanos(6));
  EXPECT_EQ(renderer.queued(), 1U);
  EXPECT_NEAR(static_cast<double>(renderer.frames_left()), static_cast<double>(frames_of_ticks(1)),
              1.0);
}

TEST(SpeakerBacklog, AToneGivenJustBeforeTheDeviceOpensPlaysWhole) {
  SpeakerBacklog backlog;
  backlog.add(ticks_to_nanos(2), 300, 3);
  SquareWaveRenderer renderer(kRate);
  backlog.hand_over(renderer, ticks_to_nanos(2));
  EXPECT_EQ(renderer.frames_left(), frames_of_ticks(3.0 / kSubTicks));
}

constexpr Nanos kLateness = std::chrono::milliseconds(100);

std::int64_t frames_of(Nanos time) {
  return std::llround(std::chrono::duration<double>(time).count() * kRate);
}

// A device that opens within the lateness plays the tones whole, late by its opening time;
// one that takes longer plays them late by the lateness, their beginning cut.
TEST(SpeakerBacklog, TonesSoundLateButNoLaterThanTheLateness) {
  struct Case {
    Nanos opened_after;
    Nanos cut;
  };
  const Case cases[] = {
      {Nanos{0}, Nanos{0}},
      {std::chrono::milliseconds(60), Nanos{0}},
      {kLateness, Nanos{0}},
      {std::chrono::milliseconds(300), std::chrono::milliseconds(200)},
  };
  const Nanos given = ticks_to_nanos(7);
  for (const Case& c : cases) {
    SpeakerBacklog backlog(kLateness);
    backlog.add(given, 400, 4 * kSubTicks);
    backlog.add(given, 500, 2 * kSubTicks);
    EXPECT_TRUE(backlog.sounding(given + c.opened_after));
    SquareWaveRenderer renderer(kRate);
    backlog.hand_over(renderer, given + c.opened_after);
    EXPECT_EQ(renderer.queued(), 2U);
    EXPECT_NEAR(static_cast<double>(renderer.frames_left()),
                static_cast<double>(frames_of_ticks(6) - frames_of(c.cut)), 1.0)
        << c.opened_after.count();
  }
}

TEST(SpeakerBacklog, TonesOverByMoreThanTheLatenessNeverSound) {
  SpeakerBacklog backlog(kLateness);
  backlog.add(Nanos{0}, 400, kSubTicks);
  const Nanos late = ticks_to_nanos(1) + kLateness;
  EXPECT_TRUE(backlog.sounding(late - Nanos{1}));
  EXPECT_FALSE(backlog.sounding(late));
  SquareWaveRenderer renderer(kRate);
  backlog.hand_over(renderer, late);
  EXPECT_TRUE(renderer.idle());
}

// While no device opens, a long run of back-to-back tones (a held key's clicks) keeps only the
// tones that may still sound, and the device joins in where the run has got to.
TEST(SpeakerBacklog, ALongRunKeepsOnlyWhatMayStillSound) {
  constexpr int kTones = 1000;
  SpeakerBacklog backlog(kLateness);
  for (int i = 0; i < kTones; ++i) {
    backlog.add(ticks_to_nanos(2 * i), i % 2 == 0 ? 200 : 300, 2 * kSubTicks);
    EXPECT_LE(backlog.size(), 3U) << i;
  }
  SquareWaveRenderer renderer(kRate);
  const Nanos opened = ticks_to_nanos(2 * kTones - 1) + kLateness;
  backlog.hand_over(renderer, opened);
  EXPECT_EQ(renderer.queued(), 1U);
  EXPECT_NEAR(static_cast<double>(renderer.frames_left()), static_cast<double>(frames_of_ticks(1)),
              1.0);
}

// The console lets up to 32 tones wait: given all at once while the device opens again, they
// all reach the renderer, timed from the first.
TEST(SpeakerBacklog, AFullConsoleQueueIsHandedOverWhole) {
  constexpr int kConsoleQueue = 32;
  SpeakerBacklog backlog(kLateness);
  for (int i = 0; i < kConsoleQueue; ++i) backlog.add(Nanos{0}, 100 + 10 * i, kSubTicks);
  SquareWaveRenderer renderer(kRate);
  backlog.hand_over(renderer, kLateness / 2);
  EXPECT_EQ(renderer.queued(), static_cast<std::size_t>(kConsoleQueue));
  EXPECT_NEAR(static_cast<double>(renderer.frames_left()),
              static_cast<double>(frames_of_ticks(kConsoleQueue)), 1.0);
}

}  // namespace
