// The window front end: the page drawn as the PC's 720 x 400 text mode in a window of its own, keys
// from SDL's key events, the system clock, and the speaker. SDL2 is loaded only when it opens.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/front_end.hpp"

namespace window {

class Window : public console::FrontEnd {
 public:
  // Loads SDL2 and opens the window; nullptr with `error` set (one line, for stderr) where
  // SDL2 is missing or no display can be reached. Without `sound` no speaker is made: SDL's
  // audio is never started, and tones keep their time in silence. The page fills the largest
  // 4:3 rectangle that fits, as on the PC's monitor, or with `square_pixels` a whole multiple
  // of 720 x 400.
  static std::unique_ptr<Window> open(std::string& error, bool sound = true,
                                      bool square_pixels = false);
  ~Window() override;

  bool monochrome() const override { return false; }
  void show(const console::Page& page) override;
  bool wait_for_input(console::KeyQueue& keys, std::optional<console::Nanos> deadline) override;
  console::Nanos now() override;
  void play(int hz, std::int64_t duration_sub_ticks) override;
  // Plays out the speaker and closes the window; safe to call more than once.
  void close() override;

 private:
  Window();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace window
