// Tones given while the audio device is opening, kept on the steady clock so that the device
// joins in where the tune has got to by then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/tones.hpp"
#include "speaker/speaker_render.hpp"

namespace speaker {

// The console times its tones on its own clock from the moment they are given. A device that
// opens a little later plays them late, by as long as it took, but by no more than `lateness`:
// past that it plays what is left of them from where they would have been by then, rather than
// leaving the sound far behind the screen.
class SpeakerBacklog {
 public:
  explicit SpeakerBacklog(console::Nanos lateness = console::Nanos{0}) : lateness_(lateness) {}

  void add(console::Nanos now, int hz, std::int64_t duration_sub_ticks);
  // Queues on `renderer` what may still sound at `now`, and empties the backlog.
  void hand_over(SquareWaveRenderer& renderer, console::Nanos now);
  // True while some tone may still sound at `now`.
  bool sounding(console::Nanos now) const { return !tones_.empty() && now - lateness_ < run_end(); }
  // When the last tone may stop sounding at the latest (only while sounding).
  console::Nanos last_sound() const { return run_end() + lateness_; }
  bool empty() const { return tones_.empty(); }
  std::size_t size() const { return tones_.size(); }
  void clear() { tones_.clear(); }

 private:
  struct Tone {
    int hz;
    std::int64_t sub_ticks;
  };

  console::Nanos kept_start() const {
    return run_start_ + console::sub_ticks_to_nanos(dropped_sub_ticks_);
  }
  console::Nanos run_end() const {
    return run_start_ + console::sub_ticks_to_nanos(run_sub_ticks_);
  }
  void forget_before(console::Nanos time);

  console::Nanos lateness_;
  std::vector<Tone> tones_;
  console::Nanos run_start_{0};
  std::int64_t run_sub_ticks_ = 0;      // ticks (in 1/32) given since the run started
  std::int64_t dropped_sub_ticks_ = 0;  // of those, the ticks of tones already forgotten
};

}  // namespace speaker
