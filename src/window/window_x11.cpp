// The X error handler that lets errors about vanished windows pass, and the X events the window
// looks at itself.
#include "window/window_x11.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>

namespace console {

namespace {

constexpr const char* kX11Library = "libX11.so.6";

XErrorHandler previous_handler();

int pass_gone_window(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  const XErrorHandler previous = previous_handler();
  return previous != nullptr ? previous(display, error) : 0;
}

// Installs the handler on first use; afterwards the handler it replaced.
XErrorHandler previous_handler() {
  static const XErrorHandler previous = []() -> XErrorHandler {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') return nullptr;  // no X11 for SDL to use
    // Never closed, like SDL2 itself: SDL's X11 driver loads this same library.
    void* library = dlopen(kX11Library, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      dlerror();
      return nullptr;
    }
    auto set_handler =
        reinterpret_cast<decltype(&XSetErrorHandler)>(dlsym(library, "XSetErrorHandler"));
    return set_handler != nullptr ? set_handler(pass_gone_window) : nullptr;
  }();
  return previous;
}

}  // namespace

void pass_over_gone_window_errors() {
  previous_handler();
}

unsigned long x11_window_of(const SdlVideoApi& sdl, SDL_Window* window) {
  SDL_SysWMinfo info{};
  SDL_VERSION(&info.version);
  if (sdl.get_window_wm_info(window, &info) != SDL_TRUE) return 0;
  if (info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

bool destroyed(const SDL_SysWMmsg* message, unsigned long id) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11 || id == 0) return false;
  const XEvent& event = message->msg.x11.event;
  return event.type == DestroyNotify && event.xdestroywindow.window == id;
}

std::optional<XSize> configured(const SDL_SysWMmsg* message, unsigned long id) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11 || id == 0) return std::nullopt;
  const XEvent& event = message->msg.x11.event;
  if (event.type != ConfigureNotify || event.xconfigure.window != id) return std::nullopt;
  return XSize{event.xconfigure.width, event.xconfigure.height};
}

}  // namespace console
