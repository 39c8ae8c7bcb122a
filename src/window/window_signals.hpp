// SIGINT, SIGTERM, SIGHUP and SIGQUIT for the window: blocked in every thread and taken by one
// thread of their own with sigwait, so that no handler has to do what a handler may not (an SDL
// call is not async-signal-safe); that thread wakes the event loop through SDL's event queue.
#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace console {

class SignalWatch {
 public:
  SignalWatch() = default;
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  ~SignalWatch() { stop(); }

  // Blocks the signals (those not ignored at start) in the calling thread, and so in every
  // thread it starts from now on. Call it before any other thread is started.
  void block();
  // Starts the thread that waits for them; `on_signal` runs on it, once, for the first one.
  void start(std::function<void()> on_signal);
  // The signal that arrived, or 0.
  int signal() const { return signal_.load(); }
  // Ends the thread and gives the calling thread its signal mask back. Safe to call again.
  void stop();

 private:
  sigset_t watched_{};
  sigset_t previous_mask_{};
  bool blocked_ = false;
  int wake_signal_ = 0;  // one of the watched signals, sent to the thread to end it
  std::atomic<int> signal_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace console
