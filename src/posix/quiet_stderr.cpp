// Standard error silenced for a moment, and reached all the same.
#include "posix/quiet_stderr.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace posix {

namespace {

constexpr int kStderr = 2;

// The one redirection all guards share.
struct Redirection {
  std::mutex mutex;
  int guards = 0;     // guards alive
  int saved = -1;     // where standard error went before the first of them, while they live
  bool held = false;  // descriptor 2 was closed and holds our /dev/null for good
};

Redirection& redirection() {
  static Redirection shared;
  return shared;
}

bool is_open(int fd) {
  return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

}  // namespace

QuietStderr::QuietStderr() {
  Redirection& r = redirection();
  const std::lock_guard lock(r.mutex);
  if (r.guards++ > 0 || r.held) return;
  if (!is_open(kStderr)) {
    // The lowest free number: 2 itself, unless standard input or output is closed too, where
    // it is left alone rather than moved onto a number this guard did not open.
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null == kStderr) {
      r.held = true;
    } else if (null >= 0) {
      close(null);
    }
    return;
  }
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  r.saved = fcntl(kStderr, F_DUPFD_CLOEXEC, kStderr + 1);
  if (r.saved >= 0 && dup2(null, kStderr) < 0) {
    close(r.saved);
    r.saved = -1;
  }
  close(null);
}

QuietStderr::~QuietStderr() {
  Redirection& r = redirection();
  const std::lock_guard lock(r.mutex);
  if (--r.guards > 0 || r.saved < 0) return;
  dup2(r.saved, kStderr);
  close(r.saved);
  r.saved = -1;
}

void write_to_stderr(std::string_view text) {
  Redirection& r = redirection();
  const std::lock_guard lock(r.mutex);
  if (r.held) return;  // standard error was closed: nobody to tell
  const int fd = r.saved >= 0 ? r.saved : kStderr;
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace posix
