// Keeps the audio libraries off the player's screen: SDL's log and whatever alsa-lib writes to
// standard error while a device is being looked for.
#pragma once

#include "speaker/speaker_sdl.hpp"

namespace console {

// Sends SDL's log lines nowhere (the disk driver announces itself at CRITICAL level).
void silence_sdl_log(const SdlAudioApi& sdl);

// While it lives, file descriptor 2 points at /dev/null. With no sound card alsa-lib writes its
// "cannot find card" lines straight to that descriptor, past any handler SDL offers, and they
// would land on the game's screen. Keep its life short: whatever else the program writes to
// standard error meanwhile is lost too.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // the descriptor standard error had, to put back
};

}  // namespace console
