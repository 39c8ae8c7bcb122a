// Signal handlers of the terminal front end: flags for the main loop, a last-gasp restore on a
// crash.
#include "terminal/terminal_signals.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "posix/end_signals.hpp"

namespace terminal::signals {

namespace {

constexpr std::array kControlSignals = {SIGWINCH, SIGTSTP, SIGCONT};
// Raised by the program's own faults: handled on the spot, as the faulting code cannot go on.
constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};
constexpr std::size_t kRestoreCapacity = 256;

// What a signal handler may touch: plain flags and the bytes and modes it restores.
volatile sig_atomic_t g_termination = 0;
volatile sig_atomic_t g_resize = 0;
volatile sig_atomic_t g_suspend = 0;
volatile sig_atomic_t g_continue = 0;
char g_restore_bytes[kRestoreCapacity];
std::size_t g_restore_length = 0;
termios g_saved_modes;

void on_flag_signal(int signal_number) {
  switch (signal_number) {
    case SIGWINCH:
      g_resize = 1;
      break;
    case SIGTSTP:
      g_suspend = 1;
      break;
    case SIGCONT:
      g_continue = 1;
      break;
    default:
      if (g_termination == 0) g_termination = signal_number;
      break;
  }
}

void on_crash(int signal_number) {
  tcflow(STDOUT_FILENO, TCOON);  // output stopped with Ctrl+S would block the writes below
  std::size_t written = 0;
  while (written < g_restore_length) {
    const ssize_t n = write(STDOUT_FILENO, g_restore_bytes + written, g_restore_length - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_modes);
  // SA_RESETHAND put the default action back, SA_NODEFER lets it act at once.
  raise(signal_number);
}

int take(volatile sig_atomic_t& flag) {
  const int value = flag;
  flag = 0;
  return value;
}

}  // namespace

void SignalHandlers::replace(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;  // no SA_RESTART: a sleep ends with EINTR
  if (sigaction(signal_number, &action, &previous_[signal_number]) == 0) {
    replaced_[signal_number] = true;
  }
}

void SignalHandlers::install(std::string_view restore_bytes, const termios& saved) {
  if (active_) return;
  g_restore_length = std::min(restore_bytes.size(), kRestoreCapacity);
  std::memcpy(g_restore_bytes, restore_bytes.data(), g_restore_length);
  g_saved_modes = saved;
  g_termination = 0;
  g_resize = 0;
  g_suspend = 0;
  g_continue = 0;

  sigset_t flag_signals;
  sigemptyset(&flag_signals);
  auto add_flag_signal = [&](int signal_number) {
    if (posix::ignored_at_start(signal_number)) return;
    sigaddset(&flag_signals, signal_number);
    replace(signal_number, on_flag_signal, 0);
  };
  // The program gives the terminal back, then ends by the signal.
  for (int s : posix::ending_signals()) add_flag_signal(s);
  for (int s : kControlSignals) add_flag_signal(s);
  for (int s : kCrashSignals) {
    if (!posix::ignored_at_start(s)) replace(s, on_crash, SA_RESETHAND | SA_NODEFER);
  }
  pthread_sigmask(SIG_BLOCK, &flag_signals, &previous_mask_);
  wait_mask_ = previous_mask_;
  for (int s = 1; s <= kHighestSignal; ++s) {
    if (sigismember(&flag_signals, s) == 1) sigdelset(&wait_mask_, s);
  }
  active_ = true;
}

void SignalHandlers::uninstall() {
  if (!active_) return;
  for (int s = 1; s <= kHighestSignal; ++s) {
    if (replaced_[s]) sigaction(s, &previous_[s], nullptr);
    replaced_[s] = false;
  }
  pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
  active_ = false;
}

void SignalHandlers::stop_process() {
  struct sigaction stop_default {};
  stop_default.sa_handler = SIG_DFL;
  sigemptyset(&stop_default.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop_default, &ours);
  sigset_t only_stop;
  sigemptyset(&only_stop);
  sigaddset(&only_stop, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &only_stop, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  pthread_sigmask(SIG_BLOCK, &only_stop, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  g_suspend = 0;
}

int take_termination() {
  return take(g_termination);
}
bool take_resize() {
  return take(g_resize) != 0;
}
bool take_suspend() {
  return take(g_suspend) != 0;
}
bool take_continue() {
  return take(g_continue) != 0;
}

}  // namespace terminal::signals
