// A sound server that never answers: closing the speaker gives up on it within a moment, the
// thread left behind cleans up should the server answer at last, and the process can end
// while that thread is still stuck.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

#include "console/tones.hpp"
#include "speaker/speaker.hpp"
#include "speaker/speaker_test_support.hpp"

namespace {

using console::kSubTicks;
using console::Speaker;
using speaker_test::StandIn;
using speaker_test::wait_until;

using Millis = std::chrono::milliseconds;

// Closing waits 200 ms for a stuck device; this only tells a prompt close from a hang.
constexpr auto kPrompt = std::chrono::seconds(2);
constexpr auto kShortSilence = Millis(50);
constexpr int kStderr = 2;

Speaker::Options stand_in_options() {
  Speaker::Options options;
  options.library = StandIn::kPath;
  options.keep_open = kShortSilence;
  return options;
}

// The file standard error points at, to tell that it was given back.
std::pair<dev_t, ino_t> stderr_file() {
  struct stat info {};
  fstat(kStderr, &info);
  return {info.st_dev, info.st_ino};
}

struct StuckCase {
  const char* name;
  const char* step;    // the SDL call that never returns
  bool after_silence;  // stuck not at start-up but when the device is closed or opened again
  bool player_chose;   // close() (the quit choice) rather than stop() (a signal)
};

class SpeakerStuck : public testing::TestWithParam<StuckCase> {};

// Where the case's step hangs: at start-up its first call; after a silence the close that
// follows the first opening, or the opening again that follows that.
void hang_for(const StuckCase& c, const StandIn& stand_in) {
  const bool reopening = c.after_silence && std::string(c.step) == "open";
  stand_in.hang_in(c.step, reopening ? 1 : 0);
}

// Brings the speaker to the point where its thread is stuck in the case's step.
void get_stuck(const StuckCase& c, const StandIn& stand_in, Speaker& speaker, int opened_before) {
  if (c.after_silence && std::string(c.step) == "open") {
    // Opened and closed again after the silence; the next tone opens it again, into the hang.
    ASSERT_TRUE(wait_until([&] {
      return stand_in.opened() == opened_before + 1 && stand_in.subsystems() == 0;
    })) << "never closed after the silence";
    speaker.play(440, 2 * kSubTicks);
  }
  ASSERT_TRUE(wait_until([&] { return stand_in.waiting() == 1; })) << "never got stuck";
}

TEST_P(SpeakerStuck, ClosingGivesUpAtOnceAndTheThreadCleansUpLater) {
  const StuckCase& c = GetParam();
  const StandIn stand_in;
  hang_for(c, stand_in);
  const int done_before = stand_in.threads_done();
  const int opened_before = stand_in.opened();
  const auto stderr_before = stderr_file();
  {
    Speaker speaker(stand_in_options());
    get_stuck(c, stand_in, speaker, opened_before);
    if (HasFatalFailure()) {
      stand_in.release();
      return;
    }
    speaker.play(440, kSubTicks);
    const auto before = std::chrono::steady_clock::now();
    auto ending = std::async(std::launch::async, [&] {
      if (c.player_chose) {
        speaker.close();
      } else {
        speaker.stop();
      }
    });
    const bool prompt = ending.wait_for(kPrompt) == std::future_status::ready;
    const auto took = std::chrono::steady_clock::now() - before;
    stand_in.release();  // whatever happened, let the thread go so that the test can end
    ending.wait();
    EXPECT_TRUE(prompt) << "closing waited for the stuck device";
    EXPECT_LT(took, kPrompt);
    EXPECT_FALSE(speaker.audible());
  }
  // The thread left behind comes back, closes what it opened and stops SDL's audio.
  ASSERT_TRUE(wait_until([&] { return stand_in.threads_done() == done_before + 1; }))
      << "the thread left behind never finished";
  EXPECT_EQ(stand_in.open_devices(), 0);
  EXPECT_EQ(stand_in.subsystems(), 0);
  EXPECT_EQ(stderr_file(), stderr_before) << "standard error was not given back";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SpeakerStuck,
    testing::Values(StuckCase{"InitAtStartQuit", "init", false, true},
                    StuckCase{"InitAtStartSignal", "init", false, false},
                    StuckCase{"OpenAtStartQuit", "open", false, true},
                    StuckCase{"OpenAtStartSignal", "open", false, false},
                    StuckCase{"ReopenQuit", "open", true, true},
                    StuckCase{"ReopenSignal", "open", true, false},
                    StuckCase{"CloseAfterSilenceQuit", "close", true, true},
                    StuckCase{"CloseAfterSilenceSignal", "close", true, false}),
    [](const testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

TEST(SpeakerStuckServer, AToneGivenWhileTheDeviceClosesOpensItAgain) {
  const StandIn stand_in;
  stand_in.hang_in("close");
  Speaker speaker(stand_in_options());
  ASSERT_TRUE(wait_until([&] { return stand_in.waiting() == 1; }));
  speaker.play(440, 100 * kSubTicks);
  EXPECT_FALSE(speaker.audible());
  stand_in.release();
  EXPECT_TRUE(wait_until([&] { return speaker.audible(); })) << "the tone never opened it";
  EXPECT_EQ(stand_in.open_devices(), 1);
  speaker.stop();
  EXPECT_EQ(stand_in.open_devices(), 0);
  EXPECT_EQ(stand_in.subsystems(), 0);
}

// The process ends (here by exit(), as after the quit choice) with the thread still stuck in
// the sound server: nothing it uses is destroyed under it and the exit does not wait for it.
// Under the sanitizers the leak check runs at this exit too.
TEST(SpeakerStuckServerDeathTest, TheProcessEndsWhileTheThreadIsStuck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr unsigned kAlarmSeconds = 20;  // an exit that hangs ends by SIGALRM instead
  const auto end_while_stuck = [] {
    alarm(kAlarmSeconds);
    const StandIn stand_in;
    stand_in.hang_in("open");
    Speaker speaker(stand_in_options());
    if (!wait_until([&] { return stand_in.waiting() == 1; })) std::_Exit(2);
    speaker.play(440, kSubTicks);
    speaker.close();
    std::exit(0);
  };
  EXPECT_EXIT(end_while_stuck(), testing::ExitedWithCode(0), "");
}

}  // namespace
