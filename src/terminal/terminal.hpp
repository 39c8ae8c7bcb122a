// The terminal edge: the page drawn with ncursesw, keys decoded from the terminal's bytes,
// the system clock, and the speaker.
#pragma once

#include <memory>
#include <string>

#include "console/device.hpp"

namespace console {

class Terminal : public Device {
 public:
  // Takes over the terminal on standard input and output; nullptr with `error` set (one line,
  // for stderr) where that is not a terminal that can address the cursor. Without `sound` no
  // speaker is made: SDL's audio is never loaded, and tones keep their time in silence.
  static std::unique_ptr<Terminal> open(std::string& error, bool sound = true);
  ~Terminal() override;

  bool monochrome() const override;
  void show(const Page& page) override;
  Key poll_key() override;
  void wait_for_key() override;
  void drain_keys() override;
  Nanos now() override;
  void sleep_until(Nanos deadline) override;
  double seconds_since_midnight() override;
  void play(int hz, std::int64_t duration_sub_ticks) override;
  // Gives the terminal back as it was found; safe to call more than once.
  void close() override;

 private:
  Terminal();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace console
