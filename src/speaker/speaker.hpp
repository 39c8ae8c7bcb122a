// The speaker edge: the old speaker's square-wave tones played through SDL2 audio.
#pragma once

#include <cstdint>
#include <memory>

namespace console {

class Speaker {
 public:
  // Starts loading SDL2 and opening an audio device (SDL audio only) in the background and
  // returns at once. Where SDL2 cannot be loaded or no device can be opened the speaker stays
  // silent; nothing is ever written to the terminal.
  Speaker();
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Queues a tone to start when the tones before it end. Tones given while the device is still
  // opening sound from where they have got to by the time it opens; where no device opened they
  // are dropped.
  void play(int hz, std::int64_t duration_sub_ticks);
  // Waits until every queued tone has been played, then closes the device. Safe to call more
  // than once; the destructor calls it too.
  void close();
  // Closes at once, dropping whatever is still queued: for an end that is not the player's
  // choice (a signal, a vanished terminal). Safe to call more than once, and after close().
  void stop();
  // True while a device is open and playing; false while it is still being opened, where none
  // could be opened, and after close().
  bool audible() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace console
