// Tone timing shared by every speaker: clock ticks, the old timer's pitches and the tone queue.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include "console/clock.hpp"

namespace console {

constexpr std::int64_t kTimerHz = 1193182;           // the old programmable timer's input clock
constexpr std::int64_t kTimerCountsPerTick = 65536;  // one clock tick: 65536 timer counts
constexpr std::int64_t kSubTicks = 32;               // durations are kept to 1/32 tick
constexpr double kClockTicksPerSecond = 18.20648193359375;  // the rate pauses are rounded with
constexpr int kMinToneHz = 37;
constexpr int kMaxToneHz = 32767;
constexpr double kMaxToneTicks = 65535.0;

// Duration of n thirty-seconds of a clock tick, rounded to the nanosecond.
constexpr Nanos sub_ticks_to_nanos(std::int64_t n) {
  return Nanos{(n * kTimerCountsPerTick * 1'000'000'000 + kTimerHz * kSubTicks / 2) /
               (kTimerHz * kSubTicks)};
}
constexpr Nanos ticks_to_nanos(std::int64_t ticks) {
  return sub_ticks_to_nanos(ticks * kSubTicks);
}

// The timer divides its clock by a whole number, so a tone sounds at kTimerHz / divisor.
constexpr std::int64_t timer_divisor(int hz) {
  return (kTimerHz + hz / 2) / hz;
}
constexpr double speaker_frequency(int hz) {
  return static_cast<double>(kTimerHz) / static_cast<double>(timer_divisor(hz));
}

// When the queued tones finish on the console's clock. A tone starts when the one before it
// ends; times come from the ticks added up since the queue last ran dry, so a long tune does
// not drift by rounding.
class ToneQueue {
 public:
  static constexpr std::size_t kCapacity = 32;

  // The earliest time another tone may join: now, unless 32 are still waiting or playing.
  Nanos when_room(Nanos now) const;
  void add(Nanos now, std::int64_t duration_sub_ticks);
  // When the last queued tone ends (or `now` if the queue has run dry).
  Nanos end(Nanos now) const;
  std::size_t pending(Nanos now) const;

 private:
  void forget_finished(Nanos now);
  std::deque<Nanos> ends_;
  Nanos run_start_{0};
  std::int64_t run_sub_ticks_ = 0;
};

}  // namespace console
