// The signals that end the program: the status they end it with, and those left ignored.
#include "native/end_signals.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(EndSignals, ASignalEndsWithTheShellsStatusAndIsRaisedAgain) {
  const console::ProgramEnd end = native::end_by(SIGTERM);
  EXPECT_EQ(end.status, 128 + SIGTERM);
  EXPECT_EQ(end.report, "");
  EXPECT_EQ(end.signal, SIGTERM);
}

TEST(EndSignals, OnlyASignalIgnoredAtStartCountsAsIgnored) {
  const auto previous = std::signal(SIGUSR2, SIG_IGN);
  EXPECT_TRUE(native::ignored_at_start(SIGUSR2));
  std::signal(SIGUSR2, SIG_DFL);
  EXPECT_FALSE(native::ignored_at_start(SIGUSR2));
  std::signal(SIGUSR2, previous);
}

}  // namespace
