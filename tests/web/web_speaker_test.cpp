// The web page's speaker: silent until the first key, then the renderer's samples scheduled
// back to back on the audio clock, a little ahead of it, only while tones are left, and kept in
// time when the page is late to call back.
#include "web/web_speaker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "console/tones.hpp"

namespace {

using console::kSubTicks;
using console::Nanos;
using console::WebSpeaker;
using std::chrono::milliseconds;

constexpr int kRate = 48000;
constexpr int kClickHz = 200;
constexpr std::int64_t kClick = 2 * kSubTicks;
constexpr std::int64_t kLongTone = 20 * kSubTicks;  // about 1.1 s: several slices

std::int64_t frames_of(std::int64_t sub_ticks) {
  return (sub_ticks * kRate * console::kTimerCountsPerTick + console::kTimerHz * kSubTicks / 2) /
         (console::kTimerHz * kSubTicks);
}
std::int64_t frames_of_seconds(double seconds) {
  return std::llround(seconds * kRate);
}

// The page's audio as the tests see it: a clock they move, and what was scheduled on it.
class FakeAudio : public console::AudioOut {
 public:
  struct Slice {
    std::int64_t start;
    std::vector<float> samples;
    std::int64_t end() const { return start + static_cast<std::int64_t>(samples.size()); }
  };

  int rate = kRate;
  std::int64_t clock = 0;
  std::vector<Slice> slices;
  int call_backs = 0;

  int start() override { return rate; }
  std::int64_t frame() override { return clock; }
  void queue(const float* samples, int frames, std::int64_t start_frame) override {
    slices.push_back({start_frame, std::vector<float>(samples, samples + frames)});
  }
  void call_back(int) override { ++call_backs; }

  std::int64_t frames() const {
    std::int64_t total = 0;
    for (const Slice& slice : slices) total += static_cast<std::int64_t>(slice.samples.size());
    return total;
  }
  // Calls back as the page would, `every` samples apart, until no call back is asked for.
  void play_out(WebSpeaker& speaker, std::int64_t every) {
    while (call_backs > 0) {
      call_backs = 0;
      clock += every;
      speaker.pump();
    }
  }
};

void expect_back_to_back(const FakeAudio& audio) {
  for (std::size_t i = 1; i < audio.slices.size(); ++i) {
    EXPECT_EQ(audio.slices[i].start, audio.slices[i - 1].end()) << "slice " << i;
  }
}

TEST(WebSpeaker, SilentUntilStartedThenTheClickGivenJustBeforeSoundsWhole) {
  FakeAudio audio;
  WebSpeaker speaker(audio);
  const Nanos given{milliseconds{1000}};
  speaker.play(given, kClickHz, kClick);
  EXPECT_TRUE(audio.slices.empty());
  EXPECT_FALSE(speaker.started());
  audio.clock = 12345;
  speaker.start(given + milliseconds{10});
  ASSERT_TRUE(speaker.started());
  ASSERT_FALSE(audio.slices.empty());
  EXPECT_EQ(audio.slices[0].start, 12345 + frames_of_seconds(WebSpeaker::kStartAheadSeconds));
  audio.play_out(speaker, kRate / 10);
  EXPECT_EQ(audio.frames(), frames_of(kClick));
}

TEST(WebSpeaker, ToneGivenLongBeforeTheStartSoundsOnlyFromWhereItHasGotTo) {
  FakeAudio audio;
  WebSpeaker speaker(audio);
  speaker.play(Nanos{0}, kClickHz, kLongTone);
  speaker.start(Nanos{milliseconds{600}});
  audio.play_out(speaker, kRate / 10);
  // 100 ms late at most: of about 1.1 s, some 0.6 s - 0.1 s have passed unheard.
  const std::int64_t passed = frames_of_seconds(0.5);
  EXPECT_NEAR(static_cast<double>(audio.frames()),
              static_cast<double>(frames_of(kLongTone) - passed), 2.0);
}

TEST(WebSpeaker, SlicesFollowEachOtherAheadOfTheClockAndStopWithTheTones) {
  FakeAudio audio;
  WebSpeaker speaker(audio);
  speaker.start(Nanos{0});
  EXPECT_TRUE(audio.slices.empty());
  EXPECT_EQ(audio.call_backs, 0) << "called back with nothing to play";
  speaker.play(Nanos{0}, kClickHz, kLongTone);
  ASSERT_EQ(audio.slices.size(), 1U);
  EXPECT_EQ(audio.slices[0].end(), frames_of_seconds(WebSpeaker::kLookAheadSeconds));
  EXPECT_EQ(audio.call_backs, 1);
  audio.play_out(speaker, kRate / 10);
  expect_back_to_back(audio);
  EXPECT_GT(audio.slices.size(), 5U);
  EXPECT_EQ(audio.frames(), frames_of(kLongTone));
  for (const auto& slice : audio.slices) {
    EXPECT_LE(slice.end(), slice.start + frames_of_seconds(WebSpeaker::kLookAheadSeconds));
  }
  // Nothing left: no more calls until the next tone.
  speaker.pump();
  EXPECT_EQ(audio.call_backs, 0);
}

TEST(WebSpeaker, LateCallBacksSkipWhatFellDueSoTheToneEndsOnTime) {
  FakeAudio audio;
  WebSpeaker speaker(audio);
  speaker.start(Nanos{0});
  speaker.play(Nanos{0}, kClickHz, kLongTone);
  const std::int64_t first = audio.slices[0].start;
  // The page comes back half a second late, then on time.
  audio.call_backs = 0;
  audio.clock += kRate / 2;
  speaker.pump();
  ASSERT_EQ(audio.slices.size(), 2U);
  EXPECT_EQ(audio.slices[1].start, audio.clock + frames_of_seconds(WebSpeaker::kStartAheadSeconds));
  audio.play_out(speaker, kRate / 10);
  EXPECT_EQ(audio.slices.back().end(), first + frames_of(kLongTone));
}

TEST(WebSpeaker, ToneAfterSilenceStartsNowAndToneDuringSoundFollowsIt) {
  FakeAudio audio;
  WebSpeaker speaker(audio);
  speaker.start(Nanos{0});
  speaker.play(Nanos{0}, kClickHz, kClick);
  const std::int64_t click_end = audio.slices.back().end();
  // Given while the click is still sounding (all of it already handed over): right after it.
  audio.clock += frames_of(kClick) / 2;
  speaker.play(Nanos{0}, kClickHz, kClick);
  EXPECT_EQ(audio.slices.back().start, click_end);
  audio.play_out(speaker, kRate / 10);
  // Given a second after everything ended: from now, not from where the sound stopped.
  audio.clock += kRate;
  speaker.play(Nanos{0}, kClickHz, kClick);
  EXPECT_EQ(audio.slices.back().start,
            audio.clock + frames_of_seconds(WebSpeaker::kStartAheadSeconds));
}

TEST(WebSpeaker, WithoutWebAudioNothingIsScheduled) {
  FakeAudio audio;
  audio.rate = 0;
  WebSpeaker speaker(audio);
  speaker.play(Nanos{0}, kClickHz, kClick);
  speaker.start(Nanos{0});
  speaker.play(Nanos{0}, kClickHz, kClick);
  speaker.pump();
  EXPECT_FALSE(speaker.started());
  EXPECT_TRUE(audio.slices.empty());
  EXPECT_EQ(audio.call_backs, 0);
}

}  // namespace
