// The backlog of tones given before the audio device opened.
#include "speaker/speaker_backlog.hpp"

#include <chrono>
#include <cmath>

namespace console {

void SpeakerBacklog::add(Nanos now, int hz, std::int64_t duration_sub_ticks) {
  if (duration_sub_ticks <= 0) return;
  // Tones whose time is over can never sound; a tone given after them starts a new run.
  if (!tones_.empty() && now >= run_end()) tones_.clear();
  if (tones_.empty()) {
    run_start_ = now;
    run_sub_ticks_ = 0;
  }
  tones_.push_back({hz, duration_sub_ticks});
  run_sub_ticks_ += duration_sub_ticks;
}

void SpeakerBacklog::hand_over(SquareWaveRenderer& renderer, Nanos now) {
  if (!tones_.empty() && now < run_end()) {
    for (const Tone& tone : tones_) renderer.add(tone.hz, tone.sub_ticks);
    const double due = std::chrono::duration<double>(now - run_start_).count();
    renderer.skip(std::llround(due * renderer.sample_rate()));
  }
  tones_.clear();
}

}  // namespace console
