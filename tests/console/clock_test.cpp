// The local time of day that every front end reports: seconds since local midnight, as the C
// library counts them, with the fraction of a second kept.
#include "console/clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace console {
namespace {

// Seconds since midnight for the whole-second reading `now`, from the C library's local time.
double library_seconds(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

std::time_t wall_seconds() {
  std::timespec wall{};
  std::timespec_get(&wall, TIME_UTC);
  return wall.tv_sec;
}

TEST(TimeOfDay, FollowsTheLocalClockToTheFractionOfASecond) {
  // A zone far from UTC, so that a reading taken in UTC would be off by hours.
  const char* saved = std::getenv("TZ");
  const std::string was = saved ? saved : "";
  setenv("TZ", "UTC-13", 1);  // POSIX sign: 13 hours east of Greenwich
  tzset();
  // Read on the same clock: time() reads a coarser one, which may still show the second before.
  const std::time_t before = wall_seconds();
  const double seconds = local_seconds_since_midnight();
  const std::time_t after = wall_seconds();
  const double low = library_seconds(before);
  const double high = library_seconds(after) + 1.0;
  if (saved) {
    setenv("TZ", was.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();

  EXPECT_GE(seconds, 0.0);
  EXPECT_LT(seconds, 86400.0);
  if (high > low) {  // not across midnight
    EXPECT_GE(seconds, low);
    EXPECT_LT(seconds, high);
  }
}

}  // namespace
}  // namespace console
