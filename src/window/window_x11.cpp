// The X error handler that lets errors about vanished windows pass, and the X events the window
// looks at itself.
#include "window/window_x11.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "posix/quiet_stderr.hpp"

namespace window {

namespace {

constexpr const char* kX11Library = "libX11.so.6";
constexpr int kLostDisplayStatus = 1;

XErrorHandler previous_handler();

int pass_gone_window(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  const XErrorHandler previous = previous_handler();
  return previous != nullptr ? previous(display, error) : 0;
}

// The X server went away (killed, its machine gone): Xlib cannot go on and would end the program
// with its own English line, which a sound thread stuck with standard error on /dev/null would
// even swallow. One line of our own, where standard error really goes, and the end: nothing of
// the window can be put away without its server.
int lost_display(Display* display) {
  char line[256];
  const int length =
      std::snprintf(line, sizeof line,
                    "sommen-raster: de verbinding met de X-server op DISPLAY=%s is verbroken\n",
                    DisplayString(display));
  if (length > 0)
    posix::write_to_stderr({line, std::min(sizeof line - 1, static_cast<std::size_t>(length))});
  _exit(kLostDisplayStatus);
}

// Installs the handlers on first use; afterwards the error handler it replaced.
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
    auto set_io_handler =
        reinterpret_cast<decltype(&XSetIOErrorHandler)>(dlsym(library, "XSetIOErrorHandler"));
    if (set_io_handler != nullptr) set_io_handler(lost_display);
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

int x11_depth_of(const SdlVideoApi& sdl, SDL_Window* window) {
  SDL_SysWMinfo info{};
  SDL_VERSION(&info.version);
  if (sdl.get_window_wm_info(window, &info) != SDL_TRUE) return 0;
  if (info.subsystem != SDL_SYSWM_X11) return 0;
  // The library SDL's X11 driver has loaded already; this only takes another reference.
  void* library = dlopen(kX11Library, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (library == nullptr) {
    dlerror();
    return 0;
  }
  auto get_attributes =
      reinterpret_cast<decltype(&XGetWindowAttributes)>(dlsym(library, "XGetWindowAttributes"));
  XWindowAttributes attributes{};
  const bool known = get_attributes != nullptr &&
                     get_attributes(info.info.x11.display, info.info.x11.window, &attributes) != 0;
  dlclose(library);
  return known ? attributes.depth : 0;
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

}  // namespace window
