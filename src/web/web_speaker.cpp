// Pulls the square-wave renderer ahead of the page's audio clock, in short slices.
#include "web/web_speaker.hpp"

#include <algorithm>
#include <cmath>

namespace console {

namespace {

constexpr int kMillisPerSecond = 1000;

std::int64_t frames_of(double seconds, int rate) {
  return std::llround(seconds * rate);
}

}  // namespace

void WebSpeaker::play(Nanos now, int hz, std::int64_t duration_sub_ticks) {
  if (!renderer_ || !out_.running()) {
    backlog_.add(now, hz, duration_sub_ticks);
    // Woken from its rest, the audio calls start() once it runs.
    if (renderer_) out_.start();
    return;
  }
  const bool new_run = renderer_->idle();
  renderer_->add(hz, duration_sub_ticks);
  const std::int64_t earliest =
      out_.frame() + frames_of(kStartAheadSeconds, renderer_->sample_rate());
  // A tone after silence starts now, not where the last one ended.
  if (new_run) next_frame_ = std::max(next_frame_, earliest);
  pump();
}

void WebSpeaker::start(Nanos now) {
  if (!renderer_) {
    const int rate = out_.start();
    if (rate <= 0) return;  // no Web Audio: the tones go on keeping their time silently
    renderer_.emplace(rate);
  }
  // Not yet allowed to run: the tones wait in the backlog, where they go stale.
  if (!out_.running()) return;
  backlog_.hand_over(*renderer_, now);
  next_frame_ =
      std::max(next_frame_, out_.frame() + frames_of(kStartAheadSeconds, renderer_->sample_rate()));
  pump();
}

void WebSpeaker::pump() {
  if (!renderer_) return;
  if (!out_.running()) {
    // Stopped under the tones (by the browser): what would have sounded meanwhile is lost,
    // never played late.
    renderer_->skip(renderer_->frames_left());
    return;
  }
  const int rate = renderer_->sample_rate();
  const std::int64_t now_frame = out_.frame();
  if (renderer_->idle()) {
    // Silence since the last sample: after a while the audio rests.
    const std::int64_t rest_frame = next_frame_ + frames_of(kRestAfterSeconds, rate);
    if (now_frame >= rest_frame) {
      out_.rest();
    } else {
      const std::int64_t left = rest_frame - now_frame;
      out_.call_back(static_cast<int>((left * kMillisPerSecond + rate - 1) / rate));
    }
    return;
  }
  // Where the page was too busy to call back in time, the part that fell due is skipped, so
  // that the sound stays with the program's clock.
  const std::int64_t earliest = now_frame + frames_of(kStartAheadSeconds, rate);
  if (next_frame_ < earliest) {
    renderer_->skip(earliest - next_frame_);
    next_frame_ = earliest;
  }
  const std::int64_t wanted = now_frame + frames_of(kLookAheadSeconds, rate) - next_frame_;
  const auto frames = static_cast<int>(std::min(wanted, renderer_->frames_left()));
  if (frames > 0) {
    samples_.resize(static_cast<std::size_t>(frames));
    renderer_->render(samples_.data(), frames);
    out_.queue(samples_.data(), frames, next_frame_);
    next_frame_ += frames;
  }
  // Called back after half the look-ahead, a page busy for up to some 80 ms still keeps the
  // sound going. (A tone given within the look-ahead of the end of the sound before it follows
  // that sound's fade-out instead of joining it seamlessly.) After the last samples, the call
  // back lets the audio rest in time.
  if (!renderer_->idle()) {
    out_.call_back(static_cast<int>(kLookAheadSeconds / 2 * kMillisPerSecond));
  } else {
    pump();
  }
}

}  // namespace console
