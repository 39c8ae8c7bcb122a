// The local time of day from the system's clock.
#include "console/clock.hpp"

#include <chrono>
#include <ctime>

namespace console {

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kNanosPerSecond = 1e9;

}  // namespace

double local_seconds_since_midnight() {
  // The standard library's clock and std::localtime rather than timespec_get and localtime_r,
  // which not every C runtime has (MinGW's lacks both). Only the program's own thread asks, so
  // localtime's shared result is copied out before anything else can overwrite it.
  const auto wall = std::chrono::system_clock::now().time_since_epoch();
  const auto whole = std::chrono::floor<std::chrono::seconds>(wall);
  const auto fraction = std::chrono::duration_cast<std::chrono::nanoseconds>(wall - whole);
  const auto seconds = static_cast<std::time_t>(whole.count());
  const std::tm* found = std::localtime(&seconds);
  if (found == nullptr) return 0.0;
  const std::tm local = *found;
  return local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec +
         static_cast<double>(fraction.count()) / kNanosPerSecond;
}

}  // namespace console
