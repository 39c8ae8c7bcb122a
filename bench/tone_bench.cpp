// Plays the congratulation tune through the real speaker into SDL's disk audio driver, so that
// the samples can be checked against the tones' clock ticks and pitches.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "console/tones.hpp"
#include "speaker/speaker.hpp"
#include "speaker/speaker_render.hpp"

namespace {

constexpr int kTuneTones = 10;
constexpr int kStepHz = 100;
constexpr int kTicksPerTone = 3;
constexpr auto kOpenTimeout = std::chrono::seconds{5};
constexpr auto kOpenPoll = std::chrono::milliseconds{1};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tone_bench SAMPLE-FILE\n");
    return 2;
  }
  // Set here rather than by the caller, so that the bench never plays aloud by mistake.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", argv[1], 1);

  speaker::Speaker speaker;
  // Tones given while the device opens may sound late, or partly skipped to keep time with the
  // screen; the bench wants every sample on time, so it waits for the device first.
  const auto give_up = std::chrono::steady_clock::now() + kOpenTimeout;
  while (!speaker.audible() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(kOpenPoll);
  }
  if (!speaker.audible()) {
    std::fprintf(stderr, "tone_bench: the disk audio driver did not open\n");
    return 1;
  }
  for (int k = 1; k <= kTuneTones; ++k) {
    speaker.play(k * kStepHz, kTicksPerTone * console::kSubTicks);
  }
  speaker.close();
  // What the analysis needs to read the file: raw 32-bit floats, one channel.
  std::printf("rate=%d channels=1 format=f32 amplitude=%g ramp_seconds=%g\n",
              speaker::kPreferredSampleRate, static_cast<double>(speaker::kSpeakerAmplitude),
              speaker::kRampSeconds);
  std::printf("tones=%d step_hz=%d ticks=%d timer_hz=%lld counts_per_tick=%lld\n", kTuneTones,
              kStepHz, kTicksPerTone, static_cast<long long>(console::kTimerHz),
              static_cast<long long>(console::kTimerCountsPerTick));
  return 0;
}
