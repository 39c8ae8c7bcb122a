// The window's signal thread: a termination signal reaches the callback once, on the thread's
// own stack, and stopping gives the signal mask back whether a signal came or not; a signal
// that nothing can answer (before the callback is there, or a program that never stops the
// watch) ends the process as the signal itself would.
#include "window/window_signals.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>

namespace window {
namespace {

bool blocked(int signal_number) {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, signal_number) == 1;
}

// A signal at its default for the test, whatever the test runner was started with.
struct DefaultAction {
  explicit DefaultAction(int signal_number = SIGTERM)
      : number(signal_number), previous(std::signal(signal_number, SIG_DFL)) {}
  ~DefaultAction() { std::signal(number, previous); }
  int number;
  void (*previous)(int);
};

// Whatever ends the program (the player's kill, a user signal, a real-time one) is watched.
TEST(SignalWatch, ASignalReachesTheCallbackAndStoppingRestoresTheMask) {
  for (const int signal_number : {SIGTERM, SIGUSR1, SIGPIPE, SIGRTMIN + 2}) {
    SCOPED_TRACE(signal_number);
    const DefaultAction action(signal_number);
    ASSERT_FALSE(blocked(signal_number));
    std::mutex mutex;
    std::condition_variable arrived;
    int calls = 0;
    {
      SignalWatch watch;
      watch.block();
      EXPECT_TRUE(blocked(signal_number));
      watch.start();
      watch.answer_with([&] {
        const std::lock_guard lock(mutex);
        ++calls;
        arrived.notify_all();
      });
      kill(getpid(), signal_number);  // to the process: only the watch's thread takes it
      std::unique_lock lock(mutex);
      ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return calls > 0; }));
      lock.unlock();
      EXPECT_EQ(watch.signal(), signal_number);
      watch.stop();
      EXPECT_FALSE(blocked(signal_number));
      watch.stop();  // again: nothing more to do
    }
    EXPECT_EQ(calls, 1);
  }
}

TEST(SignalWatch, StopsWithNoSignalAndNeverCallsBack) {
  const DefaultAction term;
  bool called = false;
  {
    SignalWatch watch;
    watch.block();
    watch.start();
    watch.answer_with([&] { called = true; });
    watch.stop();
    EXPECT_EQ(watch.signal(), 0);
    EXPECT_FALSE(blocked(SIGTERM));
  }
  EXPECT_FALSE(called);
}

// In a death test's child: the watch started, then `signal_number` sent to the process, which
// must end by it although this thread only sleeps.
[[noreturn]] void signalled_while_stuck(int signal_number, bool answered) {
  static SignalWatch watch;  // never destroyed: the child ends while it runs
  watch.block();
  watch.start();
  if (answered) watch.answer_with([] {});  // wakes nobody: the program is stuck
  kill(getpid(), signal_number);
  for (;;) pause();
}

struct Stuck {
  int signal_number;
  bool answered;
};

class SignalWatchStuck : public ::testing::TestWithParam<Stuck> {};

TEST_P(SignalWatchStuck, TheSignalEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Stuck stuck = GetParam();
  EXPECT_EXIT(
      {
        std::signal(stuck.signal_number, SIG_DFL);
        signalled_while_stuck(stuck.signal_number, stuck.answered);
      },
      ::testing::KilledBySignal(stuck.signal_number), "");
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheAnswer, SignalWatchStuck,
                         ::testing::Values(Stuck{SIGTERM, false}, Stuck{SIGINT, false},
                                           Stuck{SIGHUP, false}, Stuck{SIGTERM, true},
                                           Stuck{SIGINT, true}, Stuck{SIGHUP, true}));

}  // namespace
}  // namespace window
