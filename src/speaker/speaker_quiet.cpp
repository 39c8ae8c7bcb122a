// Silencing SDL's log and, for a moment, standard error.
#include "speaker/speaker_quiet.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace console {

namespace {

constexpr int kStderr = 2;

void discard_log(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

void silence_sdl_log(const SdlAudioApi& sdl) {
  sdl.log_set_output_function(discard_log, nullptr);
}

QuietStderr::QuietStderr() {
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  // The copy is numbered 3 or higher, so it never fills a free standard descriptor, and it closes
  // on exec.
  saved_ = fcntl(kStderr, F_DUPFD_CLOEXEC, kStderr + 1);
  if (saved_ >= 0 && dup2(null, kStderr) < 0) {
    // With nothing redirected, -1 tells the destructor to leave descriptor 2 alone.
    close(saved_);
    saved_ = -1;
  }
  close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  // Restore before closing: the saved copy is the source here.
  dup2(saved_, kStderr);
  close(saved_);
}

}  // namespace console
