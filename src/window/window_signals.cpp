// The window's signal thread: sigwait for the signals that end the program.
#include "window/window_signals.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include "posix/end_signals.hpp"

namespace window {

void end_by_signal(int signal_number) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal_number, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  // Sent to this thread and let through here alone: its default action ends the whole process.
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
  _exit(posix::kSignalStatusBase + signal_number);  // only where the signal did not end it
}

struct SignalWatch::Masks {
  sigset_t watched{};
  sigset_t previous{};
};

SignalWatch::SignalWatch() : masks_(std::make_unique<Masks>()) {}

SignalWatch::~SignalWatch() {
  stop();
}

void SignalWatch::block() {
  if (blocked_) return;
  sigemptyset(&masks_->watched);
  for (int s : posix::ending_signals()) {
    sigaddset(&masks_->watched, s);
    if (wake_signal_ == 0) wake_signal_ = s;
  }
  pthread_sigmask(SIG_BLOCK, &masks_->watched, &masks_->previous);
  blocked_ = true;
}

void SignalWatch::start() {
  if (!blocked_ || wake_signal_ == 0 || thread_.joinable()) return;
  thread_ = std::thread([this] { watch(); });
}

void SignalWatch::answer_with(std::function<void()> wake) {
  const std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void SignalWatch::watch() {
  int arrived = 0;
  while (sigwait(&masks_->watched, &arrived) != 0) {
  }
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  signal_.store(arrived);
  if (wake_) {
    const std::function<void()> wake = wake_;
    lock.unlock();
    wake();
    lock.lock();
    if (stopped_.wait_for(lock, kGrace, [this] { return stopping_; })) return;
  }
  end_by_signal(arrived);
}

void SignalWatch::stop() {
  if (thread_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      // Already past its sigwait if a signal came; otherwise this one ends the wait.
      if (signal_.load() == 0) pthread_kill(thread_.native_handle(), wake_signal_);
    }
    stopped_.notify_all();
    thread_.join();
  }
  if (blocked_) {
    pthread_sigmask(SIG_SETMASK, &masks_->previous, nullptr);
    blocked_ = false;
  }
}

}  // namespace window
