// On Windows there is no display to look for: SDL's Windows driver fails only where the system
// gives no desktop at all (a service, a locked-down session), and SDL's own word says why.
#include <cstdlib>

#include "window/window_display.hpp"

namespace window {

DisplayEnvironment DisplayEnvironment::current() {
  DisplayEnvironment environment;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr) environment.video_driver = driver;
  return environment;
}

std::string display_failure(const DisplayEnvironment& environment, std::string_view sdl_error) {
  if (!environment.video_driver.empty()) {
    return "SDL_VIDEODRIVER=" + environment.video_driver + ": " + std::string(sdl_error);
  }
  return "Windows geeft geen bureaublad (" + std::string(sdl_error) + ")";
}

}  // namespace window
