// The signals that end the program: left ignored where they were, and how they end it.
#include "native/end_signals.hpp"

#include <signal.h>

namespace native {

bool ignored_at_start(int signal_number) {
  struct sigaction current {};
  sigaction(signal_number, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

console::ProgramEnd end_by(int signal_number) {
  return {kSignalStatusBase + signal_number, "", signal_number};
}

}  // namespace native
