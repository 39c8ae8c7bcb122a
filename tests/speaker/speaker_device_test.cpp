// The speaker through SDL: tones written by the disk driver checked to the sample, and silence
// (with nothing on standard error) where no device opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/tones.hpp"
#include "speaker/speaker.hpp"
#include "speaker/speaker_render.hpp"
#include "speaker/speaker_test_support.hpp"

namespace {

using console::kSubTicks;
using speaker::Speaker;
using speaker_test::ScopedEnv;
using speaker_test::threads_named;
using speaker_test::wait_until;

constexpr int kRate = speaker::kPreferredSampleRate;
constexpr int kDeviceBufferFrames = 512;  // what the speaker asks the device for
constexpr double kSecondsPerTick = 65536.0 / 1193182.0;

struct ToneSpec {
  int hz;
  std::int64_t sub_ticks;
};

std::int64_t expected_end(std::int64_t sub_ticks) {
  return std::llround(static_cast<double>(sub_ticks) / kSubTicks * kSecondsPerTick * kRate);
}

std::vector<float> read_samples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

double measured_hz(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
  std::vector<double> crossings;
  for (std::size_t i = begin + 1; i < end; ++i) {
    const float a = samples[i - 1];
    const float b = samples[i];
    if ((a > 0.0F && b < 0.0F) || (a < 0.0F && b > 0.0F)) {
      crossings.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
  }
  if (crossings.size() < 3) return 0.0;
  const double half_cycles = static_cast<double>(crossings.size() - 1);
  return half_cycles / 2.0 / ((crossings.back() - crossings.front()) / kRate);
}

bool wait_until_audible(const Speaker& speaker) {
  return wait_until([&] { return speaker.audible(); });
}

// Short for the test's sake, long enough that a busy machine still sees the device open.
constexpr auto kShortSilence = std::chrono::milliseconds(500);

// The first run of tones after start-up, and the first after the device was closed for a
// silence and opened again for them.
class SpeakerDisk : public testing::TestWithParam<bool> {};

TEST_P(SpeakerDisk, TheDiskDriverGetsEveryToneToTheSample) {
  const bool after_silence = GetParam();
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("sommen_speaker_" + std::to_string(getpid()) + ".raw");
  const std::vector<ToneSpec> tones = {{400, 64}, {600, 48}, {1000, 0}, {800, 3}, {1000, 16}};
  bool audible = false;
  bool closed_for_silence = false;
  bool audible_after_close = true;
  testing::internal::CaptureStderr();
  {
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv path("SDL_DISKAUDIOFILE", file.string());
    Speaker::Options options;
    if (after_silence) options.keep_open = kShortSilence;
    Speaker speaker(options);
    audible = wait_until_audible(speaker);
    // Closed, its audio thread gone; opening the device again starts the file afresh.
    if (after_silence) {
      closed_for_silence =
          wait_until([&] { return !speaker.audible() && threads_named("SDLAudio") == 0; });
    }
    for (const ToneSpec& tone : tones) speaker.play(tone.hz, tone.sub_ticks);
    speaker.close();
    speaker.close();
    audible_after_close = speaker.audible();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(audible);
  EXPECT_EQ(closed_for_silence, after_silence);
  EXPECT_FALSE(audible_after_close);

  const std::vector<float> samples = read_samples(file);
  std::filesystem::remove(file);
  std::size_t start = 0;
  while (start < samples.size() && samples[start] == 0.0F) ++start;
  std::size_t end = samples.size();
  while (end > start && samples[end - 1] == 0.0F) --end;
  ASSERT_LT(start, end);

  // The sound starts with the first buffer after the tones were given (after a silence, soon
  // after the device opened again), and from there every sample is the one the renderer
  // makes: every boundary sits where its ticks put it, and the first tone is not cut short.
  EXPECT_EQ(start % kDeviceBufferFrames, 0U);
  EXPECT_EQ(static_cast<std::int64_t>(end - start), expected_end(131));
  speaker::SquareWaveRenderer reference(kRate);
  for (const ToneSpec& tone : tones) reference.add(tone.hz, tone.sub_ticks);
  std::vector<float> expected(end - start);
  reference.render(expected.data(), static_cast<int>(expected.size()));
  std::size_t same = 0;
  while (same < expected.size() && samples[start + same] == expected[same]) ++same;
  EXPECT_EQ(same, expected.size()) << "the file parts from the renderer there";

  std::int64_t run = 0;
  for (const ToneSpec& tone : tones) {
    const std::int64_t begin = expected_end(run);
    run += tone.sub_ticks;
    if (tone.sub_ticks < kSubTicks / 2) continue;  // too short to time its cycles
    const double hz = measured_hz(samples, start + static_cast<std::size_t>(begin),
                                  start + static_cast<std::size_t>(expected_end(run)));
    EXPECT_NEAR(hz, console::speaker_frequency(tone.hz),
                console::speaker_frequency(tone.hz) * 0.005)
        << tone.hz;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, SpeakerDisk, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "AfterASilence" : "AfterStartUp";
                         });

// An open device keeps SDL's audio thread waking a hundred times a second: after a silence
// it is closed and the thread is gone, until the next tone opens it again.
TEST(SpeakerDevice, ASilenceClosesTheDeviceAndTheNextToneOpensIt) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  const auto sdl_threads = [] { return threads_named("SDLAudio"); };
  Speaker::Options options;
  options.keep_open = kShortSilence;
  Speaker speaker(options);
  // SDL names its audio thread from the thread itself, a moment after the device opened.
  ASSERT_TRUE(wait_until_audible(speaker));
  EXPECT_TRUE(wait_until([&] { return sdl_threads() >= 1; }));
  EXPECT_TRUE(wait_until([&] { return !speaker.audible() && sdl_threads() == 0; }))
      << sdl_threads() << " SDL audio threads left";
  speaker.play(440, 18 * kSubTicks);  // a second
  EXPECT_TRUE(wait_until_audible(speaker));
  EXPECT_TRUE(wait_until([&] { return sdl_threads() >= 1; }));
  // Still sounding, and then silent again for a while: closed once more.
  EXPECT_TRUE(wait_until([&] { return !speaker.audible() && sdl_threads() == 0; }));
  speaker.close();
  EXPECT_EQ(sdl_threads(), 0);
}

// Ending by a signal does not wait for what is queued: neither on an open device, nor while
// the device is still being opened.
TEST(SpeakerDevice, StopEndsAtOnceWithTonesQueued) {
  constexpr auto kPrompt = std::chrono::seconds(2);  // the queued tones last ten
  const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  for (const bool wait_for_device : {true, false}) {
    Speaker speaker;
    if (wait_for_device) {
      ASSERT_TRUE(wait_until_audible(speaker));
    }
    for (int i = 0; i < 10; ++i) speaker.play(440 + 10 * i, 18 * kSubTicks);
    const auto before = std::chrono::steady_clock::now();
    speaker.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, kPrompt) << wait_for_device;
    EXPECT_FALSE(speaker.audible());
    speaker.stop();
    speaker.close();
  }
}

TEST(SpeakerDevice, WithoutADeviceItStaysSilentQuietAndPrompt) {
  bool audible = true;
  std::chrono::steady_clock::duration closing{};
  testing::internal::CaptureStderr();
  {
    // alsa-lib complains about an unknown device on standard error on any machine.
    const ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    const ScopedEnv device("AUDIODEV", "sommen_no_such_device");
    Speaker speaker;
    speaker.play(440, 180 * kSubTicks);  // ten seconds
    const auto before = std::chrono::steady_clock::now();
    speaker.close();
    closing = std::chrono::steady_clock::now() - before;
    audible = speaker.audible();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(audible);
  // Nothing plays, so closing does not wait for the tone.
  EXPECT_LT(closing, std::chrono::seconds(5));
}

TEST(SpeakerDevice, AnUnknownDriverLeavesItSilent) {
  testing::internal::CaptureStderr();
  {
    const ScopedEnv driver("SDL_AUDIODRIVER", "sommen_no_such_driver");
    Speaker speaker;
    speaker.play(440, kSubTicks);
    speaker.close();
    EXPECT_FALSE(speaker.audible());
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
