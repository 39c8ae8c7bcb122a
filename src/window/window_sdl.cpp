// SDL2 loaded at run time for the window: dlopen when the window opens, functions by dlsym.
#include "window/window_sdl.hpp"

#include "posix/dynamic_library.hpp"

namespace window {

// Opens SDL2 and fills a table of function pointers by name, all or nothing: the caller gets
// either a table in which every looked-up pointer was found or an empty optional. The table goes
// out by value and the library handle is kept nowhere, so the only place that can close the
// library is the failure path here. Both ways to fail return the same empty result, so the caller
// cannot tell a missing library from a missing function.
std::optional<SdlVideoApi> SdlVideoApi::load() {
  // Never closed: the speaker shares the library, and SDL's video drivers leave handlers behind.
  void* handle = posix::open_library(kLibrary);
  if (handle == nullptr) return std::nullopt;
  SdlVideoApi api;
  // The && chain stops at the first name not found and leaves the later pointers null, which is
  // why a partly filled table may not leave this function. A new member in the header needs its
  // own line here: without it `found` can still be true while that pointer stays null.
  // SDL_UpperBlit is looked up because SDL_BlitSurface is only a macro for it.
  const bool found =
      posix::look_up(handle, "SDL_SetHint", api.set_hint) &&
      posix::look_up(handle, "SDL_InitSubSystem", api.init_sub_system) &&
      posix::look_up(handle, "SDL_QuitSubSystem", api.quit_sub_system) &&
      posix::look_up(handle, "SDL_GetError", api.get_error) &&
      posix::look_up(handle, "SDL_LogSetOutputFunction", api.log_set_output_function) &&
      posix::look_up(handle, "SDL_GetDesktopDisplayMode", api.get_desktop_display_mode) &&
      posix::look_up(handle, "SDL_CreateWindow", api.create_window) &&
      posix::look_up(handle, "SDL_DestroyWindow", api.destroy_window) &&
      posix::look_up(handle, "SDL_SetWindowMinimumSize", api.set_window_minimum_size) &&
      posix::look_up(handle, "SDL_SetWindowFullscreen", api.set_window_fullscreen) &&
      posix::look_up(handle, "SDL_GetWindowFlags", api.get_window_flags) &&
      posix::look_up(handle, "SDL_GetWindowSurface", api.get_window_surface) &&
      posix::look_up(handle, "SDL_UpdateWindowSurface", api.update_window_surface) &&
      posix::look_up(handle, "SDL_UpdateWindowSurfaceRects", api.update_window_surface_rects) &&
      posix::look_up(handle, "SDL_CreateRGBSurfaceWithFormatFrom", api.create_surface_from) &&
      posix::look_up(handle, "SDL_FreeSurface", api.free_surface) &&
      posix::look_up(handle, "SDL_FillRect", api.fill_rect) &&
      posix::look_up(handle, "SDL_UpperBlit", api.blit) &&
      posix::look_up(handle, "SDL_PollEvent", api.poll_event) &&
      posix::look_up(handle, "SDL_WaitEvent", api.wait_event) &&
      posix::look_up(handle, "SDL_WaitEventTimeout", api.wait_event_timeout) &&
      posix::look_up(handle, "SDL_PushEvent", api.push_event) &&
      posix::look_up(handle, "SDL_StartTextInput", api.start_text_input) &&
      posix::look_up(handle, "SDL_TLSCleanup", api.tls_cleanup) &&
      posix::look_up(handle, "SDL_EventState", api.event_state) &&
      posix::look_up(handle, "SDL_GetWindowWMInfo", api.get_window_wm_info) &&
      posix::look_up(handle, "SDL_GetVersion", api.get_version);
  if (!found) {
    posix::close_library(handle);  // not the SDL2 this program knows; nothing of it has run
    return std::nullopt;
  }
  return api;
}

}  // namespace window
