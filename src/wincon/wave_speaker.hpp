// The speaker on Windows: the square-wave tones played through waveOut, fed from a thread of
// its own.
#pragma once

#include <cstdint>
#include <memory>

namespace wincon {

class WaveSpeaker {
 public:
  // Opens the system's default sound device; where there is none it stays silent.
  WaveSpeaker();
  ~WaveSpeaker();
  WaveSpeaker(const WaveSpeaker&) = delete;
  WaveSpeaker& operator=(const WaveSpeaker&) = delete;

  // Queues a tone to start when the tones before it end.
  void play(int hz, std::int64_t duration_sub_ticks);
  // Plays out what is queued, then closes the device. Safe to call more than once.
  void close();
  // Closes at once, dropping what is queued: for an end that is not the player's choice.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wincon
