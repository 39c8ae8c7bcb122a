// The terminal front end: the page drawn with ncursesw, keys decoded from the terminal's bytes,
// the system clock, and the speaker.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/front_end.hpp"

namespace terminal {

class Terminal : public console::FrontEnd {
 public:
  // Takes over the terminal on standard input and output; nullptr with `error` set (one line,
  // for stderr) where that is not a terminal that can address the cursor. Without `sound` no
  // speaker is made: SDL's audio is never loaded, and tones keep their time in silence.
  static std::unique_ptr<Terminal> open(std::string& error, bool sound = true);
  ~Terminal() override;

  bool monochrome() const override;
  void show(const console::Page& page) override;
  bool wait_for_input(console::KeyQueue& keys, std::optional<console::Nanos> deadline) override;
  std::optional<console::Nanos> held_key_deadline() override;
  void drop_held_key() override;
  console::Nanos now() override;
  void play(int hz, std::int64_t duration_sub_ticks) override;
  // Gives the terminal back as it was found; safe to call more than once.
  void close() override;

 private:
  Terminal();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace terminal
