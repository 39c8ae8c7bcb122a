// The speaker: the old PC speaker's square-wave tones played through SDL2 audio.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace speaker {

// How long the device stays open once everything queued has played: an open device keeps
// SDL's audio thread waking about a hundred times a second, silence or not.
inline constexpr std::chrono::milliseconds kSpeakerKeepOpen{2000};

class Speaker {
 public:
  struct Options {
    // The SDL2 library to load, by file name or path; empty for SDL2 as installed.
    std::string library;
    // How long the device stays open once everything queued has played.
    std::chrono::milliseconds keep_open{kSpeakerKeepOpen};
  };

  // Starts loading SDL2 and opening an audio device (SDL audio only) in the background and
  // returns at once. Where SDL2 cannot be loaded or no device can be opened the speaker stays
  // silent; nothing is ever written to the terminal.
  Speaker();
  explicit Speaker(Options options);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Queues a tone to start when the tones before it end. After a silence the device is opened
  // again in the background: tones given meanwhile sound late by as long as that takes (a
  // tenth of a second at most; past that they sound from where they have got to by then).
  // Where no device opens they are dropped.
  void play(int hz, std::int64_t duration_sub_ticks);
  // Waits until every queued tone has been played, then closes the device. Should the device
  // stall, or never open, it waits no longer than the queued sound lasts and a moment more.
  // Safe to call more than once; the destructor calls it too.
  void close();
  // Closes at once, dropping whatever is still queued: for an end that is not the player's
  // choice (a signal, a vanished terminal). Safe to call more than once, and after close().
  void stop();
  // True while a device is open; false while one is being opened, while it is closed after a
  // silence, where none could be opened, and after close().
  bool audible() const;

 private:
  struct Impl;
  // Shared with the speaker's own thread: one that is stuck in a sound server that never
  // answers is left behind on closing, and keeps what it uses alive.
  std::shared_ptr<Impl> impl_;
};

}  // namespace speaker
