// The system's clocks, as the front ends report them to the console: the monotonic clock the
// program keeps time by, and the local time of day.
#pragma once

#include <chrono>

namespace console {

using Nanos = std::chrono::nanoseconds;

// The monotonic clock, counted from when it was made (as a front end opens).
class SteadyClock {
 public:
  Nanos now() const {
    return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now() - start_);
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Seconds since local midnight, with the clock's fraction of a second.
double local_seconds_since_midnight();

}  // namespace console
