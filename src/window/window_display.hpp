// Why no display could be reached, in the player's language: which display was tried (DISPLAY,
// WAYLAND_DISPLAY) and what came of it, found by looking at the display's socket ourselves once
// SDL has given up (SDL only says "x11,wayland not available").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

// An X display's name as Xlib reads it: [protocol/][host]:number[.screen].
struct XDisplayName {
  std::string protocol;  // "", "unix", "tcp", "inet", "inet6"
  std::string host;      // "" (or "unix") for the local socket
  int number = 0;
  bool local() const { return protocol == "unix" || host.empty() || host == "unix"; }
};
std::optional<XDisplayName> parse_x_display(std::string_view name);

// The environment the window looked at, for the reason below.
struct DisplayEnvironment {
  std::string display;          // DISPLAY, "" where unset
  std::string wayland_display;  // WAYLAND_DISPLAY
  std::string runtime_dir;      // XDG_RUNTIME_DIR
  std::string video_driver;     // SDL_VIDEODRIVER, as the player may name one
  static DisplayEnvironment current();
};

// The reason, in Dutch, for after "het venster kan niet worden geopend: ". `sdl_error` is SDL's
// own word, used only where the player named a video driver.
std::string display_failure(const DisplayEnvironment& environment, std::string_view sdl_error);

}  // namespace console
