// The local time of day from the system's clock.
#include "console/clock.hpp"

#include <ctime>

namespace console {

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kNanosPerSecond = 1e9;

}  // namespace

double local_seconds_since_midnight() {
  std::timespec wall{};
  std::timespec_get(&wall, TIME_UTC);
  std::tm local{};
  localtime_r(&wall.tv_sec, &local);
  return local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec +
         static_cast<double>(wall.tv_nsec) / kNanosPerSecond;
}

}  // namespace console
