// The backlog of tones given before the audio device opened.
#include "speaker/speaker_backlog.hpp"

#include <chrono>
#include <cmath>

namespace speaker {

using console::Nanos;
using console::sub_ticks_to_nanos;

void SpeakerBacklog::add(Nanos now, int hz, std::int64_t duration_sub_ticks) {
  if (duration_sub_ticks <= 0) return;
  // A tone given after the run has ended on the console's clock starts a new run: it was given
  // after a silence, and what came before it may no longer hold it up.
  if (!tones_.empty() && now >= run_end()) tones_.clear();
  if (tones_.empty()) {
    run_start_ = now;
    run_sub_ticks_ = 0;
    dropped_sub_ticks_ = 0;
  }
  // A run of back-to-back tones may go on for long while no device opens: keep only those that
  // could still sound, so that the backlog stays as short as the console's queue.
  forget_before(now - lateness_);
  tones_.push_back({hz, duration_sub_ticks});
  run_sub_ticks_ += duration_sub_ticks;
}

void SpeakerBacklog::forget_before(Nanos time) {
  std::size_t over = 0;
  while (over < tones_.size() &&
         run_start_ + sub_ticks_to_nanos(dropped_sub_ticks_ + tones_[over].sub_ticks) <= time) {
    dropped_sub_ticks_ += tones_[over].sub_ticks;
    ++over;
  }
  tones_.erase(tones_.begin(), tones_.begin() + static_cast<std::ptrdiff_t>(over));
}

void SpeakerBacklog::hand_over(SquareWaveRenderer& renderer, Nanos now) {
  const Nanos from = now - lateness_;
  if (sounding(now)) {
    forget_before(from);
    for (const Tone& tone : tones_) renderer.add(tone.hz, tone.sub_ticks);
    const double due = std::chrono::duration<double>(from - kept_start()).count();
    renderer.skip(std::llround(due * renderer.sample_rate()));
  }
  tones_.clear();
}

}  // namespace speaker
