// Keys from the terminal's raw bytes, sleeping without CPU, and the signals acted on meanwhile.
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/fault.hpp"
#include "native/end_signals.hpp"
#include "terminal/terminal_impl.hpp"

namespace terminal {

using console::Key;
using console::Nanos;

namespace {

// A lone Esc is Esc once this long has passed with no byte after it.
constexpr Nanos kEscDelay = std::chrono::milliseconds(25);
// Input is read this much at a time: a paste of megabytes is decoded as it comes, never held.
constexpr std::size_t kReadChunk = 1024;
// A drain takes what has arrived, but stops after this many chunks of a flood that keeps coming.
constexpr int kMaxDrainChunks = 64;
constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;

timespec to_timespec(Nanos span) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
  return {static_cast<time_t>(seconds.count()), static_cast<long>((span - seconds).count())};
}

}  // namespace

void Terminal::Impl::hang_up() {
  ending_abruptly = true;
  throw native::end_by(SIGHUP);
}

void Terminal::Impl::handle_events() {
  if (const int signal_number = signals::take_termination()) {
    ending_abruptly = true;
    throw native::end_by(signal_number);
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

void Terminal::Impl::take_input(short revents) {
  if ((revents & POLLIN) != 0) {
    char bytes[kReadChunk];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
      decoder.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
      last_byte = now();
      take_keys();
      return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    hang_up();  // end of file or EIO: the terminal is gone
  }
  if ((revents & kGone) != 0) hang_up();
}

void Terminal::Impl::take_keys() {
  // The decoder goes on through every byte, so a flood of keys that are dropped, or of bytes
  // that are no keys, costs no more than reading it.
  for (Key key = decoder.next(); !key.empty(); key = decoder.next()) {
    if (!too_small) (void)ready.push(std::move(key));  // dropped silently while full
  }
}

void Terminal::Impl::flush_escape_if_due() {
  if (!decoder.pending() || now() - last_byte < kEscDelay) return;
  decoder.flush();
  take_keys();
}

Key Terminal::poll_key() {
  Impl& impl = *impl_;
  // A zero-length sleep lets any waiting signal in and tells whether bytes are there. The
  // bytes are taken before a resize is acted on: they were typed at the size before it.
  const short revents = impl.sleep_in_poll(Nanos{0}, POLLIN);
  impl.take_input(revents);
  impl.handle_events();
  impl.flush_escape_if_due();
  return impl.ready.pop();
}

void Terminal::drain_keys() {
  Impl& impl = *impl_;
  for (int chunk = 0; chunk < kMaxDrainChunks; ++chunk) {
    const short revents = impl.sleep_in_poll(Nanos{0}, POLLIN);
    impl.take_input(revents);
    impl.handle_events();
    if ((revents & POLLIN) == 0) break;
  }
  // A lone Esc is held until its delay has passed: waited out here, whatever it turns out to be
  // (Esc, or the start of a key's sequence) goes with the rest, and not to the next screen.
  const Nanos give_up = impl.now() + kEscDelay;
  while (impl.decoder.pending()) {
    const Nanos due = std::min(impl.last_byte + kEscDelay, give_up);
    if (impl.now() >= due) break;
    impl.take_input(impl.sleep_in_poll(due - impl.now(), POLLIN));
    impl.handle_events();
  }
  impl.decoder.flush();
  while (!impl.decoder.next().empty()) {
  }
  impl.ready.clear();
}

void Terminal::wait_for_key() {
  Impl& impl = *impl_;
  for (;;) {
    impl.handle_events();
    impl.flush_escape_if_due();
    if (!impl.ready.empty()) return;
    std::optional<Nanos> timeout;
    if (impl.decoder.pending()) timeout = impl.last_byte + kEscDelay - impl.now();
    impl.take_input(impl.sleep_in_poll(timeout, POLLIN));
  }
}

void Terminal::sleep_until(Nanos deadline) {
  Impl& impl = *impl_;
  for (;;) {
    impl.handle_events();
    const Nanos left = deadline - impl.now();
    if (left <= Nanos{0}) return;
    // Keys typed meanwhile are taken in as they come and stay queued for poll_key: so a lone
    // Esc counts its delay from when it was typed, not from when the sleep ends.
    impl.take_input(impl.sleep_in_poll(left, POLLIN));
  }
}

}  // namespace terminal
