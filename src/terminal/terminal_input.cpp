// Keys from the terminal's raw bytes, sleeping without CPU, and the signals acted on meanwhile.
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/fault.hpp"
#include "posix/end_signals.hpp"
#include "terminal/terminal_impl.hpp"

namespace terminal {

using console::Key;
using console::Nanos;

namespace {

// A lone Esc is Esc once this long has passed with no byte after it.
constexpr Nanos kEscDelay = std::chrono::milliseconds(25);
// Input is read this much at a time: a paste of megabytes is decoded as it comes, never held.
constexpr std::size_t kReadChunk = 1024;
constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;

timespec to_timespec(Nanos span) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
  return {static_cast<time_t>(seconds.count()), static_cast<long>((span - seconds).count())};
}

}  // namespace

void Terminal::Impl::hang_up() {
  ending_abruptly = true;
  throw posix::end_by(SIGHUP);
}

void Terminal::Impl::handle_events() {
  if (const int signal_number = signals::take_termination()) {
    ending_abruptly = true;
    throw posix::end_by(signal_number);
  }
  if (signals::take_suspend()) suspend();
  const bool continued = signals::take_continue();
  if (continued) reset_prog_mode();  // the shell may have had the terminal meanwhile
  if (signals::take_resize() || continued) {
    take_size();
    redraw();
  }
}

void Terminal::Impl::suspend() {
  endwin();  // the shell gets the terminal as it was found
  signals.stop_process();
  // Let in the SIGCONT (and any resize) that came with the return: one redraw serves them all.
  sleep_in_poll(Nanos{0}, 0);
  signals::take_continue();
  signals::take_resize();
  reset_prog_mode();
  take_size();
  redraw();
}

short Terminal::Impl::sleep_in_poll(std::optional<Nanos> timeout, short events) {
  pollfd input{STDIN_FILENO, events, 0};
  timespec span{};
  if (timeout) span = to_timespec(std::max(*timeout, Nanos{0}));
  const int result = ppoll(&input, 1, timeout ? &span : nullptr, signals.wait_mask());
  return result > 0 ? input.revents : 0;  // EINTR: the caller acts on the signal's flag
}

bool Terminal::Impl::take_input(short revents, console::KeyQueue& keys) {
  if ((revents & POLLIN) != 0) {
    char bytes[kReadChunk];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
      decoder.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
      last_byte = now();
      take_keys(keys);
      return true;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    hang_up();  // end of file or EIO: the terminal is gone
  }
  if ((revents & kGone) != 0) hang_up();
  return false;
}

void Terminal::Impl::take_keys(console::KeyQueue& keys) {
  // The decoder goes on through every byte, so a flood of keys that are dropped, or of bytes
  // that are no keys, costs no more than reading it.
  for (Key key = decoder.next(); !key.empty(); key = decoder.next()) {
    if (!too_small) (void)keys.push(std::move(key));  // dropped silently while full
  }
}

bool Terminal::Impl::flush_escape_if_due(console::KeyQueue& keys) {
  if (!decoder.pending() || now() - last_byte < kEscDelay) return false;
  decoder.flush();
  take_keys(keys);
  return true;
}

bool Terminal::wait_for_input(console::KeyQueue& keys, std::optional<Nanos> deadline) {
  Impl& impl = *impl_;
  for (;;) {
    // A lone Esc is due when its delay has passed: the wait ends then at the latest.
    std::optional<Nanos> until = deadline;
    if (impl.decoder.pending()) {
      const Nanos due = impl.last_byte + kEscDelay;
      until = until ? std::min(*until, due) : due;
    }
    std::optional<Nanos> timeout;
    if (until) timeout = *until - impl.now();
    // A sleep in ppoll lets any waiting signal in. The bytes are taken before a resize is
    // acted on: they were typed at the size before it.
    const bool came = impl.take_input(impl.sleep_in_poll(timeout, POLLIN), keys);
    impl.handle_events();
    if (impl.forget_keys) keys.clear();
    impl.forget_keys = false;
    const bool flushed = impl.flush_escape_if_due(keys);
    if (came || flushed) return true;
    if (deadline && impl.now() >= *deadline) return false;
  }
}

std::optional<Nanos> Terminal::held_key_deadline() {
  if (!impl_->decoder.pending()) return std::nullopt;
  return impl_->last_byte + kEscDelay;
}

void Terminal::drop_held_key() {
  impl_->decoder.flush();
  while (!impl_->decoder.next().empty()) {
  }
}

}  // namespace terminal
