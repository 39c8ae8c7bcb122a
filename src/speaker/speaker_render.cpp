// The square-wave renderer: tone boundaries from the ticks added up, phase carried over, ramps
// only where sound meets silence.
#include "speaker/speaker_render.hpp"

#include <algorithm>
#include <cmath>

#include "console/tones.hpp"

namespace speaker {

using console::kSubTicks;
using console::kTimerCountsPerTick;
using console::kTimerHz;
using console::speaker_frequency;

namespace {

// The square wave's integral from the start of its cycle (+1 for the first half, -1 for the
// second) to `x` cycles later. Averaging the wave over each sample's span through this, rather
// than taking its value at one instant, puts each edge where it falls between two samples, so
// a high tone sounds steady instead of jittering by a whole sample.
double square_integral(double x) {
  constexpr double kHalfCycle = 0.5;
  const double in_cycle = x - std::floor(x);
  return in_cycle < kHalfCycle ? in_cycle : 1.0 - in_cycle;
}

}  // namespace

SquareWaveRenderer::SquareWaveRenderer(int sample_rate)
    : sample_rate_(sample_rate),
      ramp_frames_(std::max(1, static_cast<int>(std::lround(sample_rate * kRampSeconds)))) {}

// Rounded from the exact sum, never from rounded lengths. The product stays within 64 bits for
// a run of back-to-back sound of some fifty days.
std::int64_t SquareWaveRenderer::frame_of(std::int64_t run_sub_ticks) const {
  constexpr std::int64_t kDivisor = kTimerHz * kSubTicks;
  return (run_sub_ticks * sample_rate_ * kTimerCountsPerTick + kDivisor / 2) / kDivisor;
}

void SquareWaveRenderer::start_run() {
  run_sub_ticks_ = 0;
  run_frame_ = 0;
  phase_ = 0.0;
  attack_ = 0;
  fading_ = false;
}

bool SquareWaveRenderer::add(int hz, std::int64_t duration_sub_ticks) {
  if (duration_sub_ticks <= 0) return true;
  if (count_ == kCapacity) return false;
  if (count_ == 0) start_run();
  run_sub_ticks_ += duration_sub_ticks;
  tones_[(head_ + count_) % kCapacity] = {speaker_frequency(hz) / sample_rate_,
                                          frame_of(run_sub_ticks_)};
  ++count_;
  return true;
}

std::int64_t SquareWaveRenderer::frames_left() const {
  if (count_ == 0) return 0;
  return tones_[(head_ + count_ - 1) % kCapacity].end_frame - run_frame_;
}

void SquareWaveRenderer::drop_finished() {
  while (count_ > 0 && run_frame_ >= front().end_frame) {
    head_ = (head_ + 1) % kCapacity;
    --count_;
    if (fading_) {
      // The tone faded out, so whatever follows it starts again from silence.
      fading_ = false;
      attack_ = 0;
      phase_ = 0.0;
    }
  }
}

bool SquareWaveRenderer::silence_follows() const {
  return count_ == 1 || !carried(tones_[(head_ + 1) % kCapacity]);
}

// Fades in where sound starts after silence and out where the sound stops; once a
// fade-out has begun it is finished, even if another tone arrives meanwhile, since jumping back
// to full amplitude would click.
float SquareWaveRenderer::gain() {
  const float fade_in = attack_ < ramp_frames_
                            ? static_cast<float>(attack_ + 1) / static_cast<float>(ramp_frames_)
                            : 1.0F;
  attack_ = std::min(attack_ + 1, ramp_frames_);
  const std::int64_t remaining = front().end_frame - run_frame_;
  if (!fading_ && remaining <= ramp_frames_ && silence_follows()) fading_ = true;
  const float fade_out =
      fading_ ? static_cast<float>(remaining) / static_cast<float>(ramp_frames_) : 1.0F;
  return std::min(fade_in, fade_out);
}

float SquareWaveRenderer::next_sample() {
  if (!carried(front())) {
    // What follows starts from silence.
    attack_ = 0;
    phase_ = 0.0;
    return 0.0F;
  }
  const double step = front().step;
  const double mean = (square_integral(phase_ + step) - square_integral(phase_)) / step;
  phase_ += step;
  phase_ -= std::floor(phase_);
  return static_cast<float>(mean) * kSpeakerAmplitude * gain();
}

void SquareWaveRenderer::render(float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (count_ == 0) {
      out[i] = 0.0F;
      continue;
    }
    out[i] = next_sample();
    ++run_frame_;
    drop_finished();
  }
}

void SquareWaveRenderer::skip(std::int64_t frames) {
  if (count_ == 0 || frames <= 0) return;
  run_frame_ += std::min(frames, frames_left());
  drop_finished();
  // Whatever is left starts part-way through a tone, from silence.
  fading_ = false;
  attack_ = 0;
  phase_ = 0.0;
}

}  // namespace speaker
