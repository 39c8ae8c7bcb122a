// Tones given while the audio device is still opening, kept on the steady clock so that the
// device joins in where the tune has got to by then.
#pragma once

#include <cstdint>
#include <vector>

#include "console/tones.hpp"
#include "speaker/speaker_render.hpp"

namespace console {

// The console times its tones on its own clock from the moment they are given; a device that
// opens a little later plays what is left of them from where they would have been, rather than
// starting them late and leaving the sound behind the screen.
class SpeakerBacklog {
 public:
  void add(Nanos now, int hz, std::int64_t duration_sub_ticks);
  // Queues on `renderer` what has not yet had its time at `now`, the part already due skipped.
  void hand_over(SquareWaveRenderer& renderer, Nanos now);
  bool empty() const { return tones_.empty(); }

 private:
  struct Tone {
    int hz;
    std::int64_t sub_ticks;
  };

  Nanos run_end() const { return run_start_ + sub_ticks_to_nanos(run_sub_ticks_); }

  std::vector<Tone> tones_;
  Nanos run_start_{0};
  std::int64_t run_sub_ticks_ = 0;
};

}  // namespace console
