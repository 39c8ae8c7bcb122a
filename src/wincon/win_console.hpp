// The Windows console front end: the page in a screen buffer of its own, keys from the console's
// input events, the system clock, and the tones through waveOut.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/front_end.hpp"

namespace wincon {

class WinConsole : public console::FrontEnd {
 public:
  // Takes over the console the program runs in; nullptr with `error` set (one line) where it
  // has none. Without `sound` no sound device is opened.
  static std::unique_ptr<WinConsole> open(std::string& error, bool sound = true);
  ~WinConsole() override;

  bool monochrome() const override { return false; }
  void show(const console::Page& page) override;
  bool wait_for_input(console::KeyQueue& keys, std::optional<console::Nanos> deadline) override;
  console::Nanos now() override;
  void play(int hz, std::int64_t duration_sub_ticks) override;
  // Gives the console back as it was found; safe to call more than once.
  void close() override;

 private:
  WinConsole();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wincon
