// SIGINT, SIGTERM, SIGHUP and SIGQUIT for the window: blocked in every thread and taken by one
// thread of their own with sigwait, so that no handler has to do what a handler may not (an SDL
// call is not async-signal-safe); that thread wakes the event loop through SDL's event queue.
// The player's signal must end the game whatever the display does: an X server that never
// answers holds the main thread inside Xlib (while the display opens, in SDL's event wait,
// while the window closes), where no wake-up reaches it. So the signal thread gives the
// program a short grace to end by itself, and then ends it with the signal's own default.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace window {

class SignalWatch {
 public:
  // How long the program has, after a signal it was woken for, to stop the watch by itself.
  static constexpr std::chrono::milliseconds kGrace{100};

  SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  ~SignalWatch();

  // Blocks the signals (those not ignored at start) in the calling thread, and so in every
  // thread it starts from now on. Call it before any other thread is started.
  void block();
  // Starts the thread that waits for them. Until answer_with() is called, a signal ends the
  // program at once: there is nothing yet to wake or to put away.
  void start();
  // From now on the first signal runs `wake` on the signal thread; unless stop() is called
  // within kGrace after that, the signal then ends the program at once.
  void answer_with(std::function<void()> wake);
  // The signal that arrived, or 0.
  int signal() const { return signal_.load(); }
  // Ends the thread and gives the calling thread its signal mask back. Safe to call again.
  void stop();

 private:
  void watch();

  // The signal masks, which are the system's own (window_signals.cpp; on Windows, where the
  // console's events stand in for signals, window_signals_windows.cpp).
  struct Masks;
  std::unique_ptr<Masks> masks_;
  bool blocked_ = false;
  int wake_signal_ = 0;  // one of the watched signals, sent to the thread to end it
  std::atomic<int> signal_{0};
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;       // under mutex_
  std::function<void()> wake_;  // under mutex_
  std::thread thread_;
};

// Ends the process as `signal_number` would have with its default action, from any thread.
[[noreturn]] void end_by_signal(int signal_number);

}  // namespace window
