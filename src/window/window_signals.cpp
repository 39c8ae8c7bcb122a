// The window's signal thread: sigwait for the signals that end the program.
#include "window/window_signals.hpp"

#include <pthread.h>

#include <array>

namespace console {

namespace {

constexpr std::array<int, 4> kTerminationSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

bool ignored_at_start(int signal_number) {
  struct sigaction current {};
  sigaction(signal_number, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void SignalWatch::block() {
  if (blocked_) return;
  sigemptyset(&watched_);
  for (int s : kTerminationSignals) {
    if (ignored_at_start(s)) continue;  // nohup and the like: the player asked for that
    sigaddset(&watched_, s);
    if (wake_signal_ == 0) wake_signal_ = s;
  }
  pthread_sigmask(SIG_BLOCK, &watched_, &previous_mask_);
  blocked_ = true;
}

void SignalWatch::start(std::function<void()> on_signal) {
  if (!blocked_ || wake_signal_ == 0 || thread_.joinable()) return;
  thread_ = std::thread([this, on_signal = std::move(on_signal)] {
    int arrived = 0;
    while (sigwait(&watched_, &arrived) != 0) {
    }
    if (stopping_.load()) return;
    signal_.store(arrived);
    on_signal();
  });
}

void SignalWatch::stop() {
  if (thread_.joinable()) {
    stopping_.store(true);
    // Already past its sigwait if a signal came; otherwise this one ends the wait.
    if (signal_.load() == 0) pthread_kill(thread_.native_handle(), wake_signal_);
    thread_.join();
  }
  if (blocked_) {
    pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
    blocked_ = false;
  }
}

}  // namespace console
