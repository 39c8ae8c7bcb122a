// The window's signal thread: a termination signal reaches the callback once, on the thread's
// own stack, and stopping gives the signal mask back whether a signal came or not.
#include "window/window_signals.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>

namespace console {
namespace {

bool blocked(int signal_number) {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, signal_number) == 1;
}

// SIGTERM at its default for the test, whatever the test runner was started with.
struct DefaultTerm {
  DefaultTerm() { previous = std::signal(SIGTERM, SIG_DFL); }
  ~DefaultTerm() { std::signal(SIGTERM, previous); }
  void (*previous)(int);
};

TEST(SignalWatch, ASignalReachesTheCallbackAndStoppingRestoresTheMask) {
  const DefaultTerm term;
  ASSERT_FALSE(blocked(SIGTERM));
  std::mutex mutex;
  std::condition_variable arrived;
  int calls = 0;
  {
    SignalWatch watch;
    watch.block();
    EXPECT_TRUE(blocked(SIGTERM));
    watch.start([&] {
      const std::lock_guard lock(mutex);
      ++calls;
      arrived.notify_all();
    });
    kill(getpid(), SIGTERM);  // to the process: only the watch's thread takes it
    std::unique_lock lock(mutex);
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return calls > 0; }));
    lock.unlock();
    EXPECT_EQ(watch.signal(), SIGTERM);
    watch.stop();
    EXPECT_FALSE(blocked(SIGTERM));
    watch.stop();  // again: nothing more to do
  }
  EXPECT_EQ(calls, 1);
}

TEST(SignalWatch, StopsWithNoSignalAndNeverCallsBack) {
  const DefaultTerm term;
  bool called = false;
  {
    SignalWatch watch;
    watch.block();
    watch.start([&] { called = true; });
    watch.stop();
    EXPECT_EQ(watch.signal(), 0);
    EXPECT_FALSE(blocked(SIGTERM));
  }
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace console
