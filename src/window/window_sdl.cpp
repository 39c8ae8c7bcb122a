// SDL2 loaded at run time for the window: dlopen when the window opens, functions by dlsym.
#include "window/window_sdl.hpp"

#include <dlfcn.h>

namespace console {

namespace {

template <typename Function>
bool look_up(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

std::optional<SdlVideoApi> SdlVideoApi::load() {
  // Never closed: the speaker shares the library, and SDL's video drivers leave handlers behind.
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    dlerror();  // the loader's message is not for the player
    return std::nullopt;
  }
  SdlVideoApi api;
  const bool found =
      look_up(handle, "SDL_SetHint", api.set_hint) &&
      look_up(handle, "SDL_InitSubSystem", api.init_sub_system) &&
      look_up(handle, "SDL_QuitSubSystem", api.quit_sub_system) &&
      look_up(handle, "SDL_GetError", api.get_error) &&
      look_up(handle, "SDL_LogSetOutputFunction", api.log_set_output_function) &&
      look_up(handle, "SDL_GetDesktopDisplayMode", api.get_desktop_display_mode) &&
      look_up(handle, "SDL_CreateWindow", api.create_window) &&
      look_up(handle, "SDL_DestroyWindow", api.destroy_window) &&
      look_up(handle, "SDL_SetWindowMinimumSize", api.set_window_minimum_size) &&
      look_up(handle, "SDL_SetWindowFullscreen", api.set_window_fullscreen) &&
      look_up(handle, "SDL_GetWindowFlags", api.get_window_flags) &&
      look_up(handle, "SDL_GetWindowSurface", api.get_window_surface) &&
      look_up(handle, "SDL_UpdateWindowSurface", api.update_window_surface) &&
      look_up(handle, "SDL_UpdateWindowSurfaceRects", api.update_window_surface_rects) &&
      look_up(handle, "SDL_CreateRGBSurfaceWithFormatFrom", api.create_surface_from) &&
      look_up(handle, "SDL_FreeSurface", api.free_surface) &&
      look_up(handle, "SDL_FillRect", api.fill_rect) &&
      look_up(handle, "SDL_UpperBlit", api.blit) &&
      look_up(handle, "SDL_PollEvent", api.poll_event) &&
      look_up(handle, "SDL_WaitEvent", api.wait_event) &&
      look_up(handle, "SDL_WaitEventTimeout", api.wait_event_timeout) &&
      look_up(handle, "SDL_PushEvent", api.push_event) &&
      look_up(handle, "SDL_StartTextInput", api.start_text_input) &&
      look_up(handle, "SDL_TLSCleanup", api.tls_cleanup) &&
      look_up(handle, "SDL_EventState", api.event_state) &&
      look_up(handle, "SDL_GetWindowWMInfo", api.get_window_wm_info) &&
      look_up(handle, "SDL_GetVersion", api.get_version);
  if (!found) {
    dlerror();
    return std::nullopt;  // not the SDL2 this program knows; left loaded, as the speaker may
  }
  return api;
}

}  // namespace console
