// The signals that end the program: the status they end it with, and those left ignored.
#include "posix/end_signals.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <vector>

namespace {

TEST(EndSignals, ASignalEndsWithTheShellsStatusAndIsRaisedAgain) {
  const console::ProgramEnd end = posix::end_by(SIGTERM);
  EXPECT_EQ(end.status, 128 + SIGTERM);
  EXPECT_EQ(end.report, "");
  EXPECT_EQ(end.signal, SIGTERM);
}

TEST(EndSignals, OnlyASignalIgnoredAtStartCountsAsIgnored) {
  const auto previous = std::signal(SIGUSR2, SIG_IGN);
  EXPECT_TRUE(posix::ignored_at_start(SIGUSR2));
  std::signal(SIGUSR2, SIG_DFL);
  EXPECT_FALSE(posix::ignored_at_start(SIGUSR2));
  std::signal(SIGUSR2, previous);
}

bool ends(int signal_number) {
  const std::vector<int> signals = posix::ending_signals();
  return std::find(signals.begin(), signals.end(), signal_number) != signals.end();
}

TEST(EndSignals, EverySignalThatWouldEndTheProgramFromOutsideAndNoOther) {
  for (const int s :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, SIGXCPU, SIGRTMIN, SIGRTMAX}) {
    EXPECT_TRUE(ends(s)) << s;
  }
  // Those that cannot be caught, the program's own crashes, and those that end nothing.
  for (const int s : {SIGKILL, SIGSTOP, SIGSEGV, SIGABRT, SIGCHLD, SIGWINCH, SIGTSTP, SIGCONT}) {
    EXPECT_FALSE(ends(s)) << s;
  }
  // The real-time signals below SIGRTMIN are the C library's own.
  EXPECT_FALSE(ends(SIGRTMIN - 1));
}

TEST(EndSignals, ASignalIgnoredAtStartIsLeftToThePlayer) {
  const auto previous = std::signal(SIGHUP, SIG_IGN);  // as nohup starts it
  EXPECT_FALSE(ends(SIGHUP));
  std::signal(SIGHUP, previous);
}

}  // namespace
