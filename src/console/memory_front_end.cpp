// The in-memory front end: keys from a script, time from a virtual clock.
#include "console/memory_front_end.hpp"

#include <algorithm>

namespace console {

bool MemoryFrontEnd::wait_for_input(KeyQueue& keys, std::optional<Nanos> deadline) {
  if (!deadline && !held_.empty()) {
    buffer_.push_back(std::move(held_));
    held_.clear();
  } else if (!deadline && buffer_.empty()) {
    if (script_.empty()) throw ScriptEnded{};
    for (Input& input : script_.front()) buffer_.push_back(std::move(input));
    script_.pop_front();
  } else if (deadline) {
    sleep_to(*deadline);
  }
  const bool came = !buffer_.empty();
  for (Input& input : buffer_)
    std::visit([&keys](auto&& in) { (void)keys.push(std::move(in)); }, input);
  buffer_.clear();
  return came;
}

void MemoryFrontEnd::sleep_to(Nanos deadline) {
  if (deadline <= clock) return;
  pauses.push_back(deadline - clock);
  clock = deadline;
}

std::optional<Nanos> MemoryFrontEnd::held_key_deadline() {
  // Known at once for what it is: a drain need not wait for it.
  if (held_.empty()) return std::nullopt;
  return clock;
}

double MemoryFrontEnd::seconds_since_midnight() {
  return midnight_offset_ + std::chrono::duration<double>(clock).count();
}

void MemoryFrontEnd::play(int hz, std::int64_t duration_sub_ticks) {
  const Nanos start = std::max(clock, speaker_free_);
  tones.push_back({hz, static_cast<double>(duration_sub_ticks) / kSubTicks, start});
  speaker_free_ = start + sub_ticks_to_nanos(duration_sub_ticks);
}

void MemoryFrontEnd::close() {
  sleep_to(speaker_free_);
  closed = true;
}

}  // namespace console
