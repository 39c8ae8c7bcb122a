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
using std::chrono::milliseconds;
using web::WebSpeaker;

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
class FakeAudio : public web::AudioOut {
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
  int last_call_back_ms = 0;
  bool allowed = true;  // the browser lets the audio run (after a key that counts)
  bool is_running = false;
  int starts = 0;
  int rests = 0;

  int start() override {
    ++starts;
    if (allowed) is_running = true;
    return rate;
  }
  bool running() override { return is_running; }
  void rest() override {
    ++rests;
    is_running = false;
  }
  std::int64_t frame() override { return clock; }
  void queue(const float* samples, int frames, std::int64_t start_frame) override {
    EXPECT_TRUE(is_running) << "scheduled while the audio does not run";
    slices.push_back({start_frame, std::vector<float>(samples, samples + frames)});
  }
  void call_back(int milliseconds) override {
    ++call_backs;
    last_call_back_ms = milliseconds;
  }

  std::int64_t frames() const {
    std::int64_t total = 0;
    for (const Slice& slice : slices) total += static_cast<std::int64_t>(slice.samples.size());
    return total;
  }
  // Calls back as the page would, `every` samples apart, until no call back is asked for (the
  // audio rests), and while it is not yet resting, at most `limit` times.
  void play_out(WebSpeaker& speaker, std::int64_t every, int limit = 1000) {
    while (call_backs > 0 && limit-- > 0) {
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
  // Late by kMostLate at most: of about 1.1 s, the 0.6 s less that have passed unheard.
  const std::int64_t passed =
      frames_of_seconds(0.6 - std::chrono::duration<double>(WebSpeaker::kMostLate).count());
  EXPECT_NEAR(static_cast<double>(audio.frames()),
              static_cast<double>(frames_of(kLongTone) - passed), 2.0);
}

TEST(WebSpeaker, SlicesFollowEachOtherAheadOfTheClockAndStopWithTheTones) {
  FakeAudio audio;
  WebSpeaker speaker(audio);
  speaker.start(Nanos{0});
  EXPECT_TRUE(audio.slices.empty());
  // With nothing to play, called back only to let the audio rest.
  EXPECT_EQ(audio.call_backs, 1);
  EXPECT_GE(audio.last_call_back_ms, 1000 * WebSpeaker::kRestAfterSeconds);
  audio.call_backs = 0;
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
  // Nothing left: the audio has rested, and no more calls come until the next tone.
  EXPECT_EQ(audio.rests, 1);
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
  // Given a second after everything ended (before the audio rests): from now, not from where
  // the sound stopped.
  audio.play_out(speaker, kRate / 10, 10);
  ASSERT_TRUE(audio.is_running);
  speaker.play(Nanos{0}, kClickHz, kClick);
  EXPECT_EQ(audio.slices.back().start,
            audio.clock + frames_of_seconds(WebSpeaker::kStartAheadSeconds));
}

// As the native speaker closes its device after a silence, the page's audio rests (and the
// browser's audio thread with it); the next tone wakes it, and sounds whole once it runs.
TEST(WebSpeaker, TheAudioRestsAfterASilenceAndWakesForTheNextTone) {
  FakeAudio audio;
  WebSpeaker speaker(audio);
  speaker.start(Nanos{0});
  speaker.play(Nanos{0}, kClickHz, kClick);
  speaker.play(Nanos{0}, 400, kClick);
  // Played out, but not yet rested.
  audio.play_out(speaker, kRate / 100, 20);
  ASSERT_EQ(audio.rests, 0);
  const std::int64_t run_end = audio.slices.back().end();
  ASSERT_EQ(run_end - audio.slices.front().start, 2 * frames_of(kClick));
  expect_back_to_back(audio);
  // Called back as asked: the audio rests 2 s after the last sample, not before.
  const int rest_ms = audio.last_call_back_ms;
  EXPECT_NEAR(rest_ms, 1000.0 * (static_cast<double>(run_end - audio.clock) / kRate) + 2000.0, 1.0);
  audio.call_backs = 0;
  audio.clock = run_end + frames_of_seconds(WebSpeaker::kRestAfterSeconds) - 10;
  speaker.pump();
  EXPECT_EQ(audio.rests, 0) << "rested before the silence was over";
  EXPECT_EQ(audio.call_backs, 1);
  audio.clock += 10;
  speaker.pump();
  EXPECT_EQ(audio.rests, 1);
  EXPECT_FALSE(audio.is_running);
  // The next tone wakes the audio; when it runs, the tone sounds whole, from then.
  const std::size_t before = audio.slices.size();
  const Nanos given{milliseconds{5000}};
  const int starts = audio.starts;
  speaker.play(given, kClickHz, kClick);
  EXPECT_EQ(audio.slices.size(), before) << "scheduled on a resting clock";
  EXPECT_GT(audio.starts, starts);
  speaker.start(given + milliseconds{30});
  ASSERT_GT(audio.slices.size(), before);
  EXPECT_EQ(audio.slices[before].start,
            audio.clock + frames_of_seconds(WebSpeaker::kStartAheadSeconds));
  audio.play_out(speaker, kRate / 10);
  std::int64_t woken = 0;
  for (std::size_t i = before; i < audio.slices.size(); ++i) {
    woken += static_cast<std::int64_t>(audio.slices[i].samples.size());
  }
  EXPECT_EQ(woken, frames_of(kClick));
  EXPECT_EQ(audio.rests, 2);
}

// Under the browsers' autoplay rule Esc is no key that lets sound start: its click cannot sound
// in its time, and is dropped rather than played with the next key's click.
TEST(WebSpeaker, TheClickOfAKeyThatMayNotStartTheSoundIsDroppedNotPlayedLate) {
  FakeAudio audio;
  audio.allowed = false;
  WebSpeaker speaker(audio);
  speaker.play(Nanos{0}, kClickHz, kClick);  // Esc's click
  speaker.start(Nanos{milliseconds{5}});
  EXPECT_TRUE(speaker.started());
  EXPECT_TRUE(audio.slices.empty());
  speaker.pump();
  EXPECT_TRUE(audio.slices.empty());
  // Five seconds on, a key that counts: only its own click sounds.
  audio.allowed = true;
  const Nanos later{milliseconds{5000}};
  speaker.play(later, kClickHz, kClick);
  speaker.start(later + milliseconds{20});
  audio.play_out(speaker, kRate / 10);
  EXPECT_EQ(audio.frames(), frames_of(kClick));
}

// Stopped by the browser under a tone, the audio drops what fell due meanwhile.
TEST(WebSpeaker, ToneUnderAStoppedClockIsDropped) {
  FakeAudio audio;
  WebSpeaker speaker(audio);
  speaker.start(Nanos{0});
  speaker.play(Nanos{0}, kClickHz, kLongTone);
  const std::int64_t handed = audio.frames();
  audio.is_running = false;
  audio.call_backs = 0;
  speaker.pump();
  EXPECT_EQ(audio.call_backs, 0) << "kept calling back on a stopped clock";
  audio.is_running = true;
  speaker.start(Nanos{milliseconds{3000}});
  audio.play_out(speaker, kRate / 10);
  EXPECT_EQ(audio.frames(), handed);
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
