// The PC's blink timing: the cursor and blinking text, counted in frames of its 70 Hz text mode.
#pragma once

#include <chrono>
#include <cstdint>

namespace pixels {

using Nanos = std::chrono::nanoseconds;

constexpr std::int64_t kFrameHz = 70;
// The cursor changes every 16 frames (about 0.23 s), blinking text every 32 (about 0.46 s).
constexpr std::int64_t kCursorToggleFrames = 16;
constexpr std::int64_t kTextToggleFrames = 32;

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

// The frame shown at `elapsed`, and the first nanosecond of frame `frame`.
constexpr std::int64_t frame_at(Nanos elapsed) {
  return elapsed.count() * kFrameHz / kNanosPerSecond;
}
constexpr Nanos frame_start(std::int64_t frame) {
  return Nanos{(frame * kNanosPerSecond + kFrameHz - 1) / kFrameHz};
}

// Which half of each blink the screen is in: "on" shows the cursor, or the blinking text's ink.
struct BlinkPhases {
  bool cursor_on = true;
  bool text_on = true;
  bool operator==(const BlinkPhases&) const = default;
};

// The phases at `elapsed` since the display started (both start "on").
constexpr BlinkPhases blink_phases(Nanos elapsed) {
  const std::int64_t frame = frame_at(elapsed);
  return {(frame / kCursorToggleFrames) % 2 == 0, (frame / kTextToggleFrames) % 2 == 0};
}

// The first moment after `elapsed` at which one of the phases changes.
constexpr Nanos next_blink_change(Nanos elapsed) {
  // The text's period is a whole number of the cursor's, so the cursor's changes cover both.
  static_assert(kTextToggleFrames % kCursorToggleFrames == 0);
  return frame_start((frame_at(elapsed) / kCursorToggleFrames + 1) * kCursorToggleFrames);
}

}  // namespace pixels
