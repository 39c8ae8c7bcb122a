// The square-wave renderer: tone lengths to the sample, pitch, phase, ramps and silence.
#include "speaker/speaker_render.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "console/tones.hpp"

namespace {

using console::kSubTicks;
using speaker::SquareWaveRenderer;

constexpr int kRate = 48000;
constexpr double kSecondsPerTick = 65536.0 / 1193182.0;
constexpr double kPitchTolerance = 0.005;

struct ToneSpec {
  int hz;
  std::int64_t sub_ticks;
};

std::vector<ToneSpec> congratulation_tune() {
  std::vector<ToneSpec> tune;
  for (int hz = 100; hz <= 1000; hz += 100) tune.push_back({hz, 3 * kSubTicks});
  return tune;
}

// Where the tone ending `sub_ticks` after the run's start should end, from the exact time.
std::int64_t expected_end(std::int64_t sub_ticks, int rate = kRate) {
  return std::llround(static_cast<double>(sub_ticks) / kSubTicks * kSecondsPerTick * rate);
}

std::vector<float> render_all(const std::vector<ToneSpec>& tones, int frames, int rate = kRate) {
  SquareWaveRenderer renderer(rate);
  for (const ToneSpec& tone : tones) EXPECT_TRUE(renderer.add(tone.hz, tone.sub_ticks));
  std::vector<float> out(static_cast<std::size_t>(frames), 1.0F);
  renderer.render(out.data(), frames);
  return out;
}

// The first sample where two renderings part, or -1 where they are the same.
long first_difference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return static_cast<long>(i);
  }
  return -1;
}

// One past the last sample that sounds.
std::int64_t sound_end(const std::vector<float>& samples) {
  for (std::size_t i = samples.size(); i > 0; --i) {
    if (samples[i - 1] != 0.0F) return static_cast<std::int64_t>(i);
  }
  return 0;
}

// The pitch from the wave's sign changes in [begin, end), each placed between its two samples.
double measured_hz(const std::vector<float>& samples, std::int64_t begin, std::int64_t end,
                   int rate = kRate) {
  std::vector<double> crossings;
  for (std::int64_t i = begin + 1; i < end; ++i) {
    const float a = samples[static_cast<std::size_t>(i - 1)];
    const float b = samples[static_cast<std::size_t>(i)];
    if ((a > 0.0F && b < 0.0F) || (a < 0.0F && b > 0.0F)) {
      crossings.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
  }
  if (crossings.size() < 3) return 0.0;
  const double half_cycles = static_cast<double>(crossings.size() - 1);
  return half_cycles / 2.0 / ((crossings.back() - crossings.front()) / rate);
}

TEST(SpeakerRender, CongratulationTuneEndsEachToneOnTheSampleOfItsTicks) {
  const std::vector<ToneSpec> tune = congratulation_tune();
  const std::int64_t total = expected_end(30 * kSubTicks);
  const std::vector<float> whole = render_all(tune, static_cast<int>(total) + kRate / 10);
  EXPECT_EQ(sound_end(whole), total);

  // Each shorter run ends where that tone ends within the whole tune, and sounds the same up to
  // its closing fade: nothing drifts however many tones come before.
  const int ramp = static_cast<int>(std::lround(kRate * speaker::kRampSeconds));
  for (std::size_t k = 1; k < tune.size(); ++k) {
    const std::vector<ToneSpec> head(tune.begin(), tune.begin() + static_cast<long>(k));
    const std::int64_t end = expected_end(static_cast<std::int64_t>(3 * k) * kSubTicks);
    const std::vector<float> part = render_all(head, static_cast<int>(total));
    ASSERT_EQ(sound_end(part), end) << "tone " << k;
    for (std::int64_t i = 0; i < end - ramp; ++i) {
      ASSERT_EQ(part[static_cast<std::size_t>(i)], whole[static_cast<std::size_t>(i)]) << i;
    }
  }
  // Adding up rounded lengths instead would have lost 3 samples by the tenth tone.
  EXPECT_EQ(total - 10 * expected_end(3 * kSubTicks), 3);
}

TEST(SpeakerRender, FractionalTonesEndOnTheSampleOfTheirAddedUpTicks) {
  for (const int rate : {kRate, 44100}) {
    // A tenth of a tick is kept as 3/32 and half a tick as 16/32; 40 of them in a row.
    std::vector<ToneSpec> tones;
    for (int i = 0; i < 20; ++i) tones.push_back({500, 3});
    for (int i = 0; i < 20; ++i) tones.push_back({i % 2 == 0 ? 700 : 900, 16});
    std::int64_t run = 0;
    for (std::size_t k = 1; k <= tones.size(); ++k) {
      run += tones[k - 1].sub_ticks;
      const std::vector<ToneSpec> head(tones.begin(), tones.begin() + static_cast<long>(k));
      EXPECT_EQ(sound_end(render_all(head, rate, rate)), expected_end(run, rate))
          << rate << " Hz, tone " << k;
    }
  }
}

TEST(SpeakerRender, EachToneSoundsAtTheTimersPitch) {
  const std::vector<ToneSpec> tune = congratulation_tune();
  const std::vector<float> whole = render_all(tune, static_cast<int>(expected_end(31 * 32)));
  for (std::size_t k = 0; k < tune.size(); ++k) {
    const std::int64_t begin = expected_end(static_cast<std::int64_t>(3 * k) * kSubTicks);
    const std::int64_t end = expected_end(static_cast<std::int64_t>(3 * (k + 1)) * kSubTicks);
    const double expected = console::speaker_frequency(tune[k].hz);
    EXPECT_NEAR(measured_hz(whole, begin, end), expected, expected * kPitchTolerance) << tune[k].hz;
  }
  // The timer can only divide its clock by whole numbers: 10000 Hz comes out as 10026.7 Hz.
  const std::int64_t second = expected_end(18 * kSubTicks);
  const std::vector<float> high = render_all({{10000, 18 * kSubTicks}}, static_cast<int>(second));
  EXPECT_NEAR(measured_hz(high, 0, second), 1193182.0 / 119.0, 1.0);
}

TEST(SpeakerRender, BackToBackTonesOfOnePitchJoinWithoutAStep) {
  const int frames = static_cast<int>(expected_end(2 * kSubTicks)) + 100;
  const std::vector<float> joined = render_all({{500, kSubTicks}, {500, kSubTicks}}, frames);
  const std::vector<float> single = render_all({{500, 2 * kSubTicks}}, frames);
  EXPECT_EQ(first_difference(joined, single), -1);

  // No extra sign change near the join: every half cycle lasts the same, give or take a sample.
  const double half_cycle = kRate / console::speaker_frequency(500) / 2.0;
  int last_change = -1;
  int changes = 0;
  for (int i = 1; i < frames; ++i) {
    const float a = joined[static_cast<std::size_t>(i - 1)];
    const float b = joined[static_cast<std::size_t>(i)];
    if (!((a > 0.0F && b < 0.0F) || (a < 0.0F && b > 0.0F))) continue;
    if (last_change >= 0) {
      EXPECT_NEAR(i - last_change, half_cycle, 1.0) << i;
    }
    last_change = i;
    ++changes;
  }
  EXPECT_GT(changes, 100);
}

TEST(SpeakerRender, SoundFadesInAndOutOnlyWhereItMeetsSilence) {
  const int ramp = static_cast<int>(std::lround(kRate * speaker::kRampSeconds));
  const std::int64_t end = expected_end(4 * kSubTicks);
  const std::vector<float> out =
      render_all({{200, 2 * kSubTicks}, {300, 2 * kSubTicks}}, static_cast<int>(end) + 500);
  const float step = speaker::kSpeakerAmplitude / static_cast<float>(ramp);
  EXPECT_NE(out[0], 0.0F);
  EXPECT_LE(std::fabs(out[0]), step * 1.001F);
  EXPECT_LE(std::fabs(out[static_cast<std::size_t>(end - 1)]), step * 1.001F);
  // Full amplitude everywhere between the ramps, the join of the two tones included. Only a
  // sample straddling an edge of the wave, between samples of opposite sign, averages to less.
  for (std::int64_t i = ramp; i < end - ramp; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const float v = std::fabs(out[at]);
    EXPECT_LE(v, speaker::kSpeakerAmplitude * 1.0001F) << i;
    if (v < speaker::kSpeakerAmplitude * 0.9999F) {
      EXPECT_LT(out[at - 1] * out[at + 1], 0.0F) << i;
    }
  }
}

TEST(SpeakerRender, SilentOnceTheQueueRunsDryAndNewToneStartsAfresh) {
  SquareWaveRenderer renderer(kRate);
  EXPECT_TRUE(renderer.add(440, kSubTicks));
  const std::int64_t length = expected_end(kSubTicks);
  EXPECT_EQ(renderer.frames_left(), length);
  std::vector<float> out(static_cast<std::size_t>(length) + 1000, 1.0F);
  renderer.render(out.data(), static_cast<int>(out.size()));
  EXPECT_TRUE(renderer.idle());
  EXPECT_EQ(sound_end(out), length);
  for (std::size_t i = static_cast<std::size_t>(length); i < out.size(); ++i) {
    ASSERT_EQ(out[i], 0.0F);
  }

  // A tone given after the silence starts a new run at the next sample, timed from there.
  EXPECT_TRUE(renderer.add(440, kSubTicks));
  std::vector<float> again(out.size(), 1.0F);
  renderer.render(again.data(), static_cast<int>(again.size()));
  EXPECT_EQ(first_difference(std::vector<float>(again.begin(), again.begin() + length),
                             std::vector<float>(out.begin(), out.begin() + length)),
            -1);
  EXPECT_EQ(sound_end(again), length);
}

TEST(SpeakerRender, AToneOfNoLengthPlaysNothing) {
  SquareWaveRenderer renderer(kRate);
  EXPECT_TRUE(renderer.add(800, 0));
  EXPECT_TRUE(renderer.idle());
  std::vector<float> out(1000, 1.0F);
  renderer.render(out.data(), static_cast<int>(out.size()));
  EXPECT_EQ(sound_end(out), 0);

  const int frames = static_cast<int>(expected_end(2 * kSubTicks)) + 100;
  EXPECT_EQ(first_difference(render_all({{500, kSubTicks}, {800, 0}, {500, kSubTicks}}, frames),
                             render_all({{500, 2 * kSubTicks}}, frames)),
            -1);
}

TEST(SpeakerRender, AToneGivenDuringTheFadeOutFollowsOnTimeFromSilence) {
  const int ramp = static_cast<int>(std::lround(kRate * speaker::kRampSeconds));
  SquareWaveRenderer renderer(kRate);
  EXPECT_TRUE(renderer.add(600, kSubTicks));
  const std::int64_t first = expected_end(kSubTicks);
  std::vector<float> out(static_cast<std::size_t>(first) + 4000, 1.0F);
  const int before = static_cast<int>(first) - ramp / 2;  // half-way through the fade
  renderer.render(out.data(), before);
  EXPECT_TRUE(renderer.add(600, kSubTicks));
  renderer.render(out.data() + before, static_cast<int>(out.size()) - before);
  const float step = speaker::kSpeakerAmplitude / static_cast<float>(ramp);
  EXPECT_LE(std::fabs(out[static_cast<std::size_t>(first - 1)]), step * 1.001F);
  EXPECT_LE(std::fabs(out[static_cast<std::size_t>(first)]), step * 1.001F);
  EXPECT_NE(out[static_cast<std::size_t>(first)], 0.0F);
  EXPECT_EQ(sound_end(out), expected_end(2 * kSubTicks));
}

TEST(SpeakerRender, SkippedSamplesPassInSilenceAndTheRestFollows) {
  SquareWaveRenderer renderer(kRate);
  EXPECT_TRUE(renderer.add(300, kSubTicks));
  EXPECT_TRUE(renderer.add(400, kSubTicks));
  const std::int64_t skipped = expected_end(kSubTicks) + 1000;
  renderer.skip(skipped);
  EXPECT_EQ(renderer.queued(), 1U);
  EXPECT_EQ(renderer.frames_left(), expected_end(2 * kSubTicks) - skipped);
  std::vector<float> out(static_cast<std::size_t>(kRate), 1.0F);
  renderer.render(out.data(), kRate);
  EXPECT_EQ(sound_end(out), expected_end(2 * kSubTicks) - skipped);
  renderer.add(300, kSubTicks);
  renderer.skip(kRate);
  EXPECT_TRUE(renderer.idle());
}

TEST(SpeakerRender, APitchAboveHalfTheRateKeepsItsTimeInSilence) {
  const int ramp = static_cast<int>(std::lround(kRate * speaker::kRampSeconds));
  const std::int64_t first = expected_end(kSubTicks);
  const std::int64_t second = expected_end(2 * kSubTicks);
  const std::vector<float> out =
      render_all({{500, kSubTicks}, {30000, kSubTicks}, {500, kSubTicks}}, kRate);
  EXPECT_EQ(sound_end(out), expected_end(3 * kSubTicks));
  for (std::int64_t i = first; i < second; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0.0F);
  // The sound around the silent tone fades as it would around any silence.
  const float step = speaker::kSpeakerAmplitude / static_cast<float>(ramp);
  EXPECT_LE(std::fabs(out[static_cast<std::size_t>(first - 1)]), step * 1.001F);
  EXPECT_NE(out[static_cast<std::size_t>(second)], 0.0F);
  EXPECT_LE(std::fabs(out[static_cast<std::size_t>(second)]), step * 1.001F);
  // Just below half the rate a tone still sounds.
  EXPECT_NE(sound_end(render_all({{23000, kSubTicks}}, kRate)), 0);
}

TEST(SpeakerRender, AFullQueueRefusesMoreTones) {
  SquareWaveRenderer renderer(kRate);
  for (std::size_t i = 0; i < SquareWaveRenderer::kCapacity; ++i) {
    EXPECT_TRUE(renderer.add(200, 1));
  }
  EXPECT_FALSE(renderer.add(200, 1));
  EXPECT_EQ(renderer.queued(), SquareWaveRenderer::kCapacity);
}

}  // namespace
