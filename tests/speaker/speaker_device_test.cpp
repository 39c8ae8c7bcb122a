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

namespace {

using console::kSubTicks;
using console::Speaker;

constexpr int kRate = console::kPreferredSampleRate;
constexpr int kDeviceBufferFrames = 512;  // what the speaker asks the device for
constexpr double kSecondsPerTick = 65536.0 / 1193182.0;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!speaker.audible()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(SpeakerDevice, TheDiskDriverGetsEveryToneToTheSample) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("sommen_speaker_" + std::to_string(getpid()) + ".raw");
  const std::vector<ToneSpec> tones = {{400, 64}, {600, 48}, {1000, 0}, {800, 3}, {1000, 16}};
  bool audible = false;
  bool audible_after_close = true;
  testing::internal::CaptureStderr();
  {
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv path("SDL_DISKAUDIOFILE", file.string());
    Speaker speaker;
    audible = wait_until_audible(speaker);
    for (const ToneSpec& tone : tones) speaker.play(tone.hz, tone.sub_ticks);
    speaker.close();
    speaker.close();
    audible_after_close = speaker.audible();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(audible);
  EXPECT_FALSE(audible_after_close);

  const std::vector<float> samples = read_samples(file);
  std::filesystem::remove(file);
  std::size_t start = 0;
  while (start < samples.size() && samples[start] == 0.0F) ++start;
  std::size_t end = samples.size();
  while (end > start && samples[end - 1] == 0.0F) --end;
  ASSERT_LT(start, end);

  // The sound starts with the first buffer after the tones were given, and from there every
  // sample is the one the renderer makes: every boundary sits where its ticks put it.
  EXPECT_EQ(start % kDeviceBufferFrames, 0U);
  EXPECT_EQ(static_cast<std::int64_t>(end - start), expected_end(131));
  console::SquareWaveRenderer reference(kRate);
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
