// On Windows the signals' part is played by the console's events: Ctrl+C and Ctrl+Break in the
// console the window was started from, and that console's close button, logoff and shutdown.
// They come on a thread of the system's, which wakes the event loop and gives the program the
// same grace to end by itself as on POSIX.
#include <windows.h>

#include <csignal>

#include "window/window_signals.hpp"

namespace window {

namespace {

// How Windows reports a program that Ctrl+C ended.
constexpr auto kControlCExit = static_cast<UINT>(0xC000013AU);

// The watch the handler answers for; the program has one window, so one watch at a time.
std::atomic<SignalWatch*> g_watch{nullptr};

}  // namespace

struct SignalWatch::Masks {
  // The handler below, as the system calls it.
  static BOOL WINAPI on_console_event(DWORD kind) {
    SignalWatch* watch = g_watch.load();
    if (watch == nullptr) return FALSE;
    watch->signal_.store(kind == CTRL_BREAK_EVENT ? SIGBREAK : SIGINT);
    watch->watch();
    return TRUE;
  }
};

SignalWatch::SignalWatch() : masks_(std::make_unique<Masks>()) {}

SignalWatch::~SignalWatch() {
  stop();
}

void end_by_signal(int) {
  ExitProcess(kControlCExit);
}

void SignalWatch::block() {
  blocked_ = true;
}

void SignalWatch::start() {
  if (!blocked_ || wake_signal_ != 0) return;
  wake_signal_ = SIGINT;  // started
  g_watch.store(this);
  SetConsoleCtrlHandler(Masks::on_console_event, TRUE);
}

void SignalWatch::answer_with(std::function<void()> wake) {
  const std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void SignalWatch::watch() {
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  if (wake_) {
    const std::function<void()> wake = wake_;
    lock.unlock();
    wake();
    lock.lock();
    if (stopped_.wait_for(lock, kGrace, [this] { return stopping_; })) return;
  }
  end_by_signal(signal_.load());
}

void SignalWatch::stop() {
  if (wake_signal_ != 0) {
    SetConsoleCtrlHandler(Masks::on_console_event, FALSE);
    g_watch.store(nullptr);
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stopped_.notify_all();
    wake_signal_ = 0;
  }
  blocked_ = false;
}

}  // namespace window
