// On Windows SDL draws through the Windows video driver, never X11: no X window to follow, and
// SDL itself tells when the window is closed or resized.
#include "window/window_x11.hpp"

namespace window {

void pass_over_gone_window_errors() {}

unsigned long x11_window_of(const SdlVideoApi&, SDL_Window*) {
  return 0;
}

int x11_depth_of(const SdlVideoApi&, SDL_Window*) {
  return 0;
}

bool destroyed(const SDL_SysWMmsg*, unsigned long) {
  return false;
}

std::optional<XSize> configured(const SDL_SysWMmsg*, unsigned long) {
  return std::nullopt;
}

}  // namespace window
