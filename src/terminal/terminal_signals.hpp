// The signals the terminal front end answers: flags set by handlers, acted on where the program
// waits.
#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>

namespace terminal::signals {

// Installs handlers for the signals that were not ignored at start and blocks the ones that
// only set a flag, so that they arrive only inside wait_mask() (ppoll): no flag is ever missed
// between a check and a sleep. Crash signals restore the terminal from the restore bytes and
// the saved modes with async-signal-safe calls, then take their default action.
class SignalHandlers {
 public:
  SignalHandlers() = default;
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;
  ~SignalHandlers() { uninstall(); }

  void install(std::string_view restore_bytes, const termios& saved);
  // The original handlers and signal mask.
  void uninstall();
  // The signal mask to sleep with: the flag signals let through.
  const sigset_t* wait_mask() const { return &wait_mask_; }
  // Stops the process as SIGTSTP's default action would; returns once it is continued.
  void stop_process();

 private:
  static constexpr int kHighestSignal = 64;
  void replace(int signal_number, void (*handler)(int), int flags);

  std::array<struct sigaction, kHighestSignal + 1> previous_{};
  std::array<bool, kHighestSignal + 1> replaced_{};
  sigset_t previous_mask_{};
  sigset_t wait_mask_{};
  bool active_ = false;
};

// Each returns and clears what arrived since the last call.
int take_termination();  // the signal that asks the program to end, or 0
bool take_resize();
bool take_suspend();
bool take_continue();

}  // namespace terminal::signals
