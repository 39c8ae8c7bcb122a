// The web page's front end: the page drawn on a canvas, keys and touches from the browser, the
// browser's clock, and Web Audio.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/front_end.hpp"
#include "console/key_queue.hpp"
#include "pixels/renderer.hpp"
#include "web/web_speaker.hpp"

namespace web {

class WebFrontEnd : public console::FrontEnd {
 public:
  // Starts listening to the page's keys and touches. `screens_read`: every key some screen of
  // the program reads, which the page keeps from the browser.
  explicit WebFrontEnd(std::vector<console::Key> screens_read);

  bool monochrome() const override { return false; }
  void show(const console::Page& page) override;
  // The page's events come while the program waits, so keys land in `keys` only then; a wait
  // with a deadline sleeps to it.
  bool wait_for_input(console::KeyQueue& keys, std::optional<console::Nanos> deadline) override;
  console::Nanos now() override;
  void play(int hz, std::int64_t duration_sub_ticks) override;
  // Into the page's text for screen readers, and its live region.
  void say(const console::Speech& speech) override;
  // The square, to the page's grid for screen readers and its view of the square on a phone.
  void square_changed(const std::optional<console::Square>& square) override;
  // The names of the page's key buttons that the screen reads, to the page.
  void keys_read_changed(const std::function<bool(const console::Key&)>& reads) override;
  // Nothing to give back: the console has already let the tones play out.
  void close() override {}

  // A key event from the page (its `key` and modifier bits); true where the page must keep it
  // from the browser.
  bool key_event(std::string_view name, int modifiers);
  // A touch or a click beginning anywhere on the page.
  void touch_event();
  // A click, a tap, a turn of the wheel or a swipe on the screen's cell row, column.
  void pointer_event(int gesture, int row, int column);
  // After the player's first key or touch, and whenever the page's audio has begun to run.
  void start_sound() { speaker_.start(now()); }
  // The page's audio timer.
  void pump_audio() { speaker_.pump(); }

  // The page shown, for the page's own form of its text (a phone's readable instructions):
  // the 16 colours as 0xRRGGBB, then each cell row by row as its glyph's code point times 256
  // plus its attribute byte.
  const std::vector<int>& page_cells();

  // After the program has ended: says so below the screen and waits for a key or a touch.
  void wait_for_restart(const std::string& report);

 private:
  // Milliseconds until the picture next blinks, or -1 where nothing on it blinks.
  double until_blink();
  // A key or a pointer event from the page, into the keys of the wait that is running.
  void take(console::Input input);

  // The page's Web Audio, as the speaker sees it.
  class PageAudio : public AudioOut {
   public:
    int start() override;
    bool running() override;
    void rest() override;
    std::int64_t frame() override;
    void queue(const float* samples, int frames, std::int64_t start_frame) override;
    void call_back(int milliseconds) override;
  };

  pixels::Renderer renderer_{pixels::PixelFormat::kAbgr};
  console::Page shown_;
  std::vector<int> cells_;  // page_cells()'s
  bool blinks_ = false;
  // Where the page's keys go: the keyboard buffer of the wait that is running.
  console::KeyQueue* keys_ = nullptr;
  int arrived_ = 0;  // keys and touches since the wait began
  std::vector<console::Key> screens_read_;
  std::function<bool(const console::Key&)> reads_;  // the keys the waiting screen reads
  int touches_ = 0;
  PageAudio audio_;
  WebSpeaker speaker_{audio_};
};

}  // namespace web
