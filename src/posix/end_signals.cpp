// The signals that end the program: left ignored where they were, and how they end it.
#include "posix/end_signals.hpp"

#include <signal.h>

#include <algorithm>

namespace posix {

namespace {

constexpr int kHighestSignal = 64;

}  // namespace

std::vector<int> ending_signals() {
  std::vector<int> signals = {
      SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2,   SIGALRM,
      SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSTKFLT,
  };
  // The real-time signals below SIGRTMIN belong to the C library's threads.
  for (int s = SIGRTMIN; s <= std::min(SIGRTMAX, kHighestSignal); ++s) signals.push_back(s);
  std::erase_if(signals, ignored_at_start);
  return signals;
}

bool ignored_at_start(int signal_number) {
  struct sigaction current {};
  sigaction(signal_number, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

console::ProgramEnd end_by(int signal_number) {
  return {kSignalStatusBase + signal_number, "", signal_number};
}

}  // namespace posix
