// The in-memory device: keys from a script, time from a virtual clock.
#include "console/memory_device.hpp"

#include <algorithm>

namespace console {

// Runs scripted input on a virtual clock: wait_for_key refills the buffer that poll_key empties,
// and sleep_until jumps the clock ahead without really waiting.
Key MemoryDevice::poll_key() {
  if (buffer_.empty()) return {};
  Key key = buffer_.front();
  buffer_.pop_front();
  return key;
}

void MemoryDevice::wait_for_key() {
  if (!held_.empty()) {
    buffer_.push_back(std::move(held_));
    // A moved-from string has no guaranteed value, and the next wait tests held_ for emptiness.
    held_.clear();
    return;
  }
  if (script_.empty()) throw ScriptEnded{};
  for (Key& key : script_.front()) buffer_.push_back(std::move(key));
  script_.pop_front();
}

void MemoryDevice::drain_keys() {
  buffer_.clear();
  held_.clear();
}

void MemoryDevice::sleep_until(Nanos deadline) {
  // A deadline already reached logs no pause and never turns the clock back.
  if (deadline <= clock) return;
  pauses.push_back(deadline - clock);
  clock = deadline;
}

double MemoryDevice::seconds_since_midnight() {
  return midnight_offset_ + std::chrono::duration<double>(clock).count();
}

void MemoryDevice::play(int hz, std::int64_t duration_sub_ticks) {
  // Tones queue up: at clock 2 s with the speaker busy until 3 s, this one starts at 3 s.
  const Nanos start = std::max(clock, speaker_free_);
  tones.push_back({hz, static_cast<double>(duration_sub_ticks) / kSubTicks, start});
  speaker_free_ = start + sub_ticks_to_nanos(duration_sub_ticks);
}

void MemoryDevice::close() {
  sleep_until(speaker_free_);
  closed = true;
}

}  // namespace console
