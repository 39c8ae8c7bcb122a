// The speaker on a web page: the shared square-wave renderer's samples scheduled in Web Audio.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/tones.hpp"
#include "speaker/speaker_backlog.hpp"
#include "speaker/speaker_render.hpp"

namespace web {

// What the speaker needs of the page's Web Audio.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Opens (or resumes) the audio; its sample rate, or 0 where the browser has none. The audio
  // may take a while to run, or not run at all until the player's next key or touch.
  virtual int start() = 0;
  // True while the audio clock runs, so that what is scheduled sounds at its time.
  virtual bool running() = 0;
  // Lets the audio rest (the browser's audio thread stops) until start().
  virtual void rest() = 0;
  // The audio clock, in samples since the audio opened.
  virtual std::int64_t frame() = 0;
  // Schedules `frames` samples to sound from sample `start_frame` on the audio clock.
  virtual void queue(const float* samples, int frames, std::int64_t start_frame) = 0;
  // Has pump() called once, after `milliseconds`.
  virtual void call_back(int milliseconds) = 0;
};

// Browsers let a page make sound only after a key or a touch, and not after every key (Esc is
// not one that counts). While the audio is not running, tones keep their time in silence (on the
// console's clock, as a speaker that is still opening does), so that a tone that could not sound
// in its time is dropped rather than played late; while it runs, the renderer is pulled, a little
// ahead of the audio clock, only while tones are left to play. After a silence the audio rests,
// as the native speaker closes its device, and is woken for the next tone.
class WebSpeaker {
 public:
  // The samples scheduled ahead: the first of a tone after silence this far ahead of the audio
  // clock, so that they are in the browser's hands before their time comes; then up to this far.
  static constexpr double kStartAheadSeconds = 0.02;
  static constexpr double kLookAheadSeconds = 0.2;
  // The silence after the last sample after which the audio rests.
  static constexpr double kRestAfterSeconds = 2.0;
  // A tone given just before the audio began to run (the click of the key that woke it) sounds
  // whole, a little late; one given longer before sounds from where it has got to, or not at
  // all. A busy browser takes over 100 ms to start its audio after the player's first key.
  static constexpr console::Nanos kMostLate{std::chrono::milliseconds{250}};

  explicit WebSpeaker(AudioOut& out) : out_(out) {}

  void play(console::Nanos now, int hz, std::int64_t duration_sub_ticks);
  // After the first key or touch, and whenever the audio has begun to run: the tones given
  // meanwhile that may still sound are handed over.
  void start(console::Nanos now);
  // Hands the page the samples due up to a little ahead of the audio clock, and asks to be
  // called again while tones remain, then once more to let the audio rest.
  void pump();
  bool started() const { return renderer_.has_value(); }

 private:
  AudioOut& out_;
  std::optional<speaker::SquareWaveRenderer> renderer_;
  speaker::SpeakerBacklog backlog_{kMostLate};
  std::int64_t next_frame_ = 0;  // on the audio clock: where the samples handed over end
  std::vector<float> samples_;
};

}  // namespace web
