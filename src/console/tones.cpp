// The tone queue's timing.
#include "console/tones.hpp"

#include <algorithm>

namespace console {

// Keeps the end time of each queued tone, oldest first, so that counting the ends after `now`
// tells how full the queue is.
std::size_t ToneQueue::pending(Nanos now) const {
  return static_cast<std::size_t>(
      std::count_if(ends_.begin(), ends_.end(), [now](Nanos end) { return end > now; }));
}

Nanos ToneQueue::when_room(Nanos now) const {
  if (pending(now) < kCapacity) return now;
  // With 33 ends stored this is ends_[1]: once it has passed, 31 tones remain and one more fits.
  return ends_[ends_.size() - kCapacity];
}

Nanos ToneQueue::end(Nanos now) const {
  return ends_.empty() ? now : std::max(now, ends_.back());
}

void ToneQueue::forget_finished(Nanos now) {
  while (!ends_.empty() && ends_.front() <= now) ends_.pop_front();
}

void ToneQueue::add(Nanos now, std::int64_t duration_sub_ticks) {
  forget_finished(now);
  if (ends_.empty()) {
    run_start_ = now;
    run_sub_ticks_ = 0;
  }
  run_sub_ticks_ += duration_sub_ticks;
  ends_.push_back(run_start_ + sub_ticks_to_nanos(run_sub_ticks_));
}

}  // namespace console
