// How late the first tone after a silence starts: the speaker closes its device after a
// silence, and the next tone waits while it opens again. Measured with SDL's dummy driver.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "console/tones.hpp"
#include "speaker/speaker.hpp"

namespace {

constexpr int kRounds = 20;
constexpr auto kSilence = std::chrono::milliseconds{50};  // short, to keep the bench short
// After the device has begun to close, the time SDL takes to close it (about 20 ms with the
// dummy driver): a player's next key comes later than that.
constexpr auto kClosing = std::chrono::milliseconds{100};
constexpr auto kTimeout = std::chrono::seconds{5};
constexpr auto kPoll = std::chrono::microseconds{200};
constexpr int kClickHz = 200;
constexpr std::int64_t kClickSubTicks = 2 * console::kSubTicks;

using Clock = std::chrono::steady_clock;

// Waits until the speaker's device is open (or closed); false after the time-out.
bool wait_for(const speaker::Speaker& speaker, bool open) {
  const auto give_up = Clock::now() + kTimeout;
  while (speaker.audible() != open) {
    if (Clock::now() > give_up) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace

int main() {
  // Set here rather than by the caller, so that the bench never plays aloud by mistake.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  speaker::Speaker::Options options;
  options.keep_open = kSilence;
  speaker::Speaker speaker(options);
  std::vector<double> late_ms;
  for (int round = 0; round < kRounds; ++round) {
    if (!wait_for(speaker, false)) break;
    std::this_thread::sleep_for(kClosing);
    const auto given = Clock::now();
    speaker.play(kClickHz, kClickSubTicks);
    if (!wait_for(speaker, true)) break;
    late_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - given).count());
  }
  speaker.stop();
  if (late_ms.empty()) {
    std::fprintf(stderr, "reopen_bench: the dummy audio driver did not open\n");
    return 1;
  }
  std::sort(late_ms.begin(), late_ms.end());
  std::printf("rounds=%zu median_ms=%.3f max_ms=%.3f\n", late_ms.size(),
              late_ms[late_ms.size() / 2], late_ms.back());
  return 0;
}
