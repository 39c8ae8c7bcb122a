// Tones given before the audio device opened: the device joins in where they have got to.
#include "speaker/speaker_backlog.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "console/tones.hpp"
#include "speaker/speaker_render.hpp"

namespace {

using console::kSubTicks;
using console::Nanos;
using console::SpeakerBacklog;
using console::SquareWaveRenderer;
using console::ticks_to_nanos;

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

}  // namespace
