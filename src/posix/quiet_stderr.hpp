// Keeps the audio and display libraries off the player's screen: whatever alsa-lib or Xlib
// writes to standard error while a device or a display is being looked for.
#pragma once

#include <string_view>

namespace posix {

// While one lives, in any thread, file descriptor 2 points at /dev/null. With no sound card
// alsa-lib writes its "cannot find card" lines straight to that descriptor, past any handler
// SDL offers, and they would land on the game's screen. Keep its life short: whatever else the
// program writes to standard error meanwhile is lost too (see write_to_stderr).
//
// Guards in several threads share one redirection: the first one in sends descriptor 2 to
// /dev/null, the last one out gives it back. Where descriptor 2 is closed (`2>&-`), the first
// guard puts /dev/null there for the rest of the run and never gives it back: whatever the
// libraries open next (the X connection, the disk driver's file) would otherwise take number 2
// and be written over, or be replaced when the redirection ends.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
};

// Writes `text` where standard error really goes, also while a guard holds descriptor 2 on
// /dev/null (a sound thread stuck in a device that never answers may hold it for good). No
// allocation and no stdio: fit for a library's fatal-error callback.
void write_to_stderr(std::string_view text);

}  // namespace posix
