// The window front end's inner state, shared by its source files (set-up, drawing, events).
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "console/clock.hpp"
#include "console/key_queue.hpp"
#include "console/page.hpp"
#include "console/pointer.hpp"
#include "pixels/fit.hpp"
#include "pixels/renderer.hpp"
#include "pixels/scaler.hpp"
#include "speaker/speaker.hpp"
#include "window/window.hpp"
#include "window/window_sdl.hpp"
#include "window/window_signals.hpp"
#include "window/window_x11.hpp"

namespace window {

struct Window::Impl {
  // Set up once.
  SdlVideoApi sdl;
  SDL_Window* window = nullptr;
  unsigned long x11_window = 0;  // the same window as the X server knows it, or 0
  // The size the X server says the window has. SDL takes a full-screen request as granted and
  // gives its surface the screen's size, but with no window manager nobody grants it and the
  // window stays as it was: the page is placed for the window, not for SDL's surface.
  std::optional<XSize> x11_size;
  console::SteadyClock clock;
  SignalWatch signals;
  std::unique_ptr<speaker::Speaker> speaker;
  bool video_started = false;
  bool closed = false;

  // The display: the page the program wants, its pixels, and whether the whole window must be
  // drawn again (exposed, resized, full screen on or off).
  console::Page page;
  bool have_page = false;
  pixels::Renderer pixels{pixels::PixelFormat::kXrgb};
  // The page scaled to the size it is shown at, a strip of its rows at a time: the picture goes
  // to the window's framebuffer strip by strip, so that the game's own share of it stays the
  // same however large the window grows. The strip as SDL sees it is made again whenever that
  // size changes.
  pixels::Fit fit = pixels::Fit::kMonitor;
  pixels::Scaler scaled;
  std::vector<std::uint32_t> strip;
  SDL_Surface* strip_surface = nullptr;
  bool whole_due = true;

  // After a key press that was a key by itself, the text it also types is not a second key.
  bool text_taken = false;

  console::Nanos now() const { return clock.now(); }

  // window.cpp
  bool start_video(std::string& error);
  void release_video();

  // window_screen.cpp
  // Brings the pixels up to the page in the blink phases of this moment and puts what changed
  // on the window: only the changed cells, unless the whole window is due.
  void refresh();
  void present_whole();
  // The renderer's changed parts only.
  void present_area();
  // Where the page goes on the window's surface `screen`.
  pixels::Place place_on(const SDL_Surface& screen) const;
  // The scaler and the strip made ready for the page's place; false where SDL cannot hold them.
  bool scale_for(const pixels::Place& place);
  // Draws `area` of the scaled page on the window's `screen` at `place`, strip by strip;
  // returns the part of the window drawn.
  SDL_Rect draw_scaled(const pixels::Rect& area, const pixels::Place& place, SDL_Surface& screen);
  void toggle_full_screen();
  // When the picture next changes by itself (a blink), if anything on the page blinks.
  std::optional<console::Nanos> blink_deadline() const;

  // window_events.cpp
  // Takes every event waiting, its keys into `keys`; where none is there and `block` holds,
  // first sleeps until one comes or until `until`. Then refreshes the picture. True where any
  // event came.
  bool take_events(console::KeyQueue& keys, bool block, std::optional<console::Nanos> until);
  void handle(const SDL_Event& event, console::KeyQueue& keys);
  void take_key_press(const SDL_KeyboardEvent& press, console::KeyQueue& keys);
  // A click or a turn of the wheel at window pixel x, y, as a pointer event on the cell there.
  void take_pointer(console::Gesture gesture, int x, int y, console::KeyQueue& keys);
  // The cell (row, column) at window pixel x, y; nothing on the black around the page.
  std::optional<std::pair<int, int>> cell_at(int x, int y);
  [[noreturn]] void end_now();
};

}  // namespace window
