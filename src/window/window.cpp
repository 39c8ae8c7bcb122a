// The window front end's set-up and hand-back, its clocks and the speaker it forwards tones to.
#include "window/window.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "posix/quiet_stderr.hpp"
#include "window/window_display.hpp"
#include "window/window_impl.hpp"
#include "window/window_x11.hpp"

namespace window {

using console::Nanos;

namespace {

constexpr const char* kTitle = "Sommen-raster";
// The desktop's own drivers, as the build names them: x11,wayland; windows on Windows.
constexpr const char* kVideoDrivers = SOMMEN_VIDEO_DRIVERS;

void discard_log(void*, int, SDL_LogPriority, const char*) {}

std::string too_few_colours(int depth) {
  const char* display = std::getenv("DISPLAY");
  std::string where = "het scherm";
  if (display != nullptr && display[0] != '\0') where += std::string(" op DISPLAY=") + display;
  const std::string bits = depth > 0 ? " heeft " + std::to_string(depth) + " bits per pixel"
                                     : " heeft te weinig kleuren";
  return where + bits + ", het venster vraagt er minstens 15; in een terminal kan het wel: " +
         "sommen-raster --terminal";
}

}  // namespace

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
  close();
}

std::unique_ptr<Window> Window::open(std::string& error, bool sound, bool square_pixels) {
  std::unique_ptr<Window> window(new Window());
  Impl& impl = *window->impl_;
  impl.fit = square_pixels ? pixels::Fit::kSquarePixels : pixels::Fit::kMonitor;
  // Before SDL starts any thread of its own, so that they all leave these signals alone; and
  // watched from the start, for a display that never answers holds the set-up up for ever.
  impl.signals.block();
  impl.signals.start();
  std::optional<SdlVideoApi> sdl = SdlVideoApi::load();
  if (!sdl) {
    impl.signals.stop();
    impl.closed = true;
    error = std::string("het venster vraagt SDL2 (") + SdlVideoApi::kLibrary +
            "), dat niet kan worden geladen";
    return nullptr;
  }
  impl.sdl = *sdl;
  if (!impl.start_video(error)) {
    impl.release_video();
    impl.signals.stop();
    impl.closed = true;
    return nullptr;
  }
  impl.signals.answer_with([api = impl.sdl] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    api.push_event(&quit);
    api.tls_cleanup();
  });
  // After the video: SDL's set-up is not safe from two threads at once.
  if (sound) impl.speaker = std::make_unique<speaker::Speaker>();
  return window;
}

bool Window::Impl::start_video(std::string& error) {
  sdl.log_set_output_function(discard_log, nullptr);
  sdl.set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the signal thread answers them
  sdl.set_hint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  sdl.set_hint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The window's own framebuffer, drawn into by SDL's nearest-neighbour blit: no GL library
  // and none of its threads for a page that changes a few cells at a time.
  sdl.set_hint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  sdl.set_hint(SDL_HINT_APP_NAME, kTitle);
  // Windows' own: Alt+F4 is a key of the game's (a cursor key while playing), not the end; and
  // the picture in the screen's own pixels on a display scaled for its size, not blurred by
  // the system's enlarging.
  sdl.set_hint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
  sdl.set_hint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // A desktop's window or none: never SDL's off-screen, dummy or console drivers, which would
  // run the game where nobody sees it (unless the player names one in SDL_VIDEODRIVER).
  sdl.set_hint(SDL_HINT_VIDEODRIVER, kVideoDrivers);
  pass_over_gone_window_errors();
  int started = 0;
  {
    // Where no display answers, the display libraries say so on standard error; the player
    // gets the one line below instead.
    const posix::QuietStderr quiet;
    started = sdl.init_sub_system(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    error = std::string("het venster kan niet worden geopend: ") +
            display_failure(DisplayEnvironment::current(), sdl.get_error());
    return false;
  }
  video_started = true;
  const pixels::Size smallest = pixels::smallest_window(fit);
  pixels::Size size = smallest;
  SDL_DisplayMode desktop{};
  if (sdl.get_desktop_display_mode(0, &desktop) == 0) {
    size = pixels::opening_size(desktop.w, desktop.h, fit);
    size = {std::max(size.width, smallest.width), std::max(size.height, smallest.height)};
  }
  window = sdl.create_window(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window != nullptr) {
    sdl.set_window_minimum_size(window, smallest.width, smallest.height);
    // SDL says nothing when another program destroys the window: its X events tell.
    x11_window = x11_window_of(sdl, window);
    if (x11_window != 0) {
      sdl.event_state(SDL_SYSWMEVENT, SDL_ENABLE);
      x11_size = XSize{size.width, size.height};
    }
  }
  if (window == nullptr) {
    error = std::string("het venster kan niet worden geopend: ") + sdl.get_error();
    return false;
  }
  // SDL draws only into a surface of true colours (15 bits a pixel and more); on a display of
  // fewer it gives none, and the game would run with nothing to see.
  if (sdl.get_window_surface(window) == nullptr) {
    error = std::string("het venster kan niet worden geopend: ") +
            too_few_colours(x11_depth_of(sdl, window));
    return false;
  }
  // Only clicks and the wheel point: the pointer's moves would wake the game for nothing.
  sdl.event_state(SDL_MOUSEMOTION, SDL_IGNORE);
  sdl.start_text_input();
  return true;
}

void Window::Impl::release_video() {
  if (strip_surface != nullptr) sdl.free_surface(strip_surface);
  strip_surface = nullptr;
  if (window != nullptr) sdl.destroy_window(window);
  window = nullptr;
  if (video_started) sdl.quit_sub_system(SDL_INIT_VIDEO);
  video_started = false;
}

Nanos Window::now() {
  return impl_->now();
}

void Window::play(int hz, std::int64_t duration_sub_ticks) {
  if (impl_->speaker) impl_->speaker->play(hz, duration_sub_ticks);
}

void Window::close() {
  Impl& impl = *impl_;
  if (impl.closed) return;
  impl.closed = true;
  if (impl.speaker) impl.speaker->close();
  impl.speaker.reset();
  impl.signals.stop();
  impl.release_video();
}

}  // namespace window
