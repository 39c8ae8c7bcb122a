// What the console needs from the outside world: a display, a keyboard, a speaker and a clock.
// The terminal edge and the in-memory test device implement it; nothing else sees either.
#pragma once

#include <cstdint>

#include "console/keys.hpp"
#include "console/page.hpp"
#include "console/tones.hpp"

namespace console {

class Device {
 public:
  virtual ~Device() = default;

  // True where the display cannot show colours.
  virtual bool monochrome() const = 0;
  // Brings the display up to date with the page. Called whenever the program is about to
  // wait, so it must cost nothing when nothing changed.
  virtual void show(const Page& page) = 0;

  // The next key, never waiting: "" if none is there.
  virtual Key poll_key() = 0;
  // Sleeps until a key may be there (it may return early, for instance on a signal).
  virtual void wait_for_key() = 0;
  // Throws away every key typed so far, those the device still holds back included (a
  // terminal holds a lone Esc until it knows it starts no key's sequence).
  virtual void drain_keys() {
    while (!poll_key().empty()) {
    }
  }

  // Monotonic time since the device opened.
  virtual Nanos now() = 0;
  // Sleeps until `deadline` on the same clock; keys typed meanwhile stay queued.
  virtual void sleep_until(Nanos deadline) = 0;
  // Seconds since midnight, local time.
  virtual double seconds_since_midnight() = 0;

  // Starts a tone after those already given; the console has checked the queue has room.
  virtual void play(int hz, std::int64_t duration_sub_ticks) = 0;

  // Plays out what the speaker still holds and gives the display back as it was found.
  virtual void close() = 0;
};

}  // namespace console
