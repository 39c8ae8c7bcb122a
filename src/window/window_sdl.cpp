// SDL2 loaded at run time for the window: dlopen when the window opens, functions by dlsym.
#include "window/window_sdl.hpp"

#include "native/dynamic_library.hpp"

namespace window {

// Opens SDL2 and fills a table of function pointers through which the window makes its SDL calls.
// It is all or nothing: the caller gets a complete table or an empty optional, so no caller has to
// test single pointers. On success the library handle is deliberately dropped without closing,
// which keeps the pointers valid.
std::optional<SdlVideoApi> SdlVideoApi::load() {
  // Never closed: the speaker shares the library, and SDL's video drivers leave handlers behind.
  void* handle = native::open_library(kLibrary);
  if (handle == nullptr) return std::nullopt;
  SdlVideoApi api;
  // The chain stops at the first name that is not found. A function added to the struct needs its
  // own line here, or its pointer stays null in a table that counts as complete.
  const bool found =
      native::look_up(handle, "SDL_SetHint", api.set_hint) &&
      native::look_up(handle, "SDL_InitSubSystem", api.init_sub_system) &&
      native::look_up(handle, "SDL_QuitSubSystem", api.quit_sub_system) &&
      native::look_up(handle, "SDL_GetError", api.get_error) &&
      native::look_up(handle, "SDL_LogSetOutputFunction", api.log_set_output_function) &&
      native::look_up(handle, "SDL_GetDesktopDisplayMode", api.get_desktop_display_mode) &&
      native::look_up(handle, "SDL_CreateWindow", api.create_window) &&
      native::look_up(handle, "SDL_DestroyWindow", api.destroy_window) &&
      native::look_up(handle, "SDL_SetWindowMinimumSize", api.set_window_minimum_size) &&
      native::look_up(handle, "SDL_SetWindowFullscreen", api.set_window_fullscreen) &&
      native::look_up(handle, "SDL_GetWindowFlags", api.get_window_flags) &&
      native::look_up(handle, "SDL_GetWindowSurface", api.get_window_surface) &&
      native::look_up(handle, "SDL_UpdateWindowSurface", api.update_window_surface) &&
      native::look_up(handle, "SDL_UpdateWindowSurfaceRects", api.update_window_surface_rects) &&
      native::look_up(handle, "SDL_CreateRGBSurfaceWithFormatFrom", api.create_surface_from) &&
      native::look_up(handle, "SDL_FreeSurface", api.free_surface) &&
      native::look_up(handle, "SDL_FillRect", api.fill_rect) &&
      native::look_up(handle, "SDL_UpperBlit", api.blit) &&
      native::look_up(handle, "SDL_PollEvent", api.poll_event) &&
      native::look_up(handle, "SDL_WaitEvent", api.wait_event) &&
      native::look_up(handle, "SDL_WaitEventTimeout", api.wait_event_timeout) &&
      native::look_up(handle, "SDL_PushEvent", api.push_event) &&
      native::look_up(handle, "SDL_StartTextInput", api.start_text_input) &&
      native::look_up(handle, "SDL_TLSCleanup", api.tls_cleanup) &&
      native::look_up(handle, "SDL_EventState", api.event_state) &&
      native::look_up(handle, "SDL_GetWindowWMInfo", api.get_window_wm_info) &&
      native::look_up(handle, "SDL_GetVersion", api.get_version);
  // The partly filled table is given up together with the library, since its pointers would lead
  // into code that may be unloaded.
  if (!found) {
    native::close_library(handle);  // not the SDL2 this program knows; nothing of it has run
    return std::nullopt;
  }
  // Returned by value: copies of the table hold the same pointers and work equally well.
  return api;
}

}  // namespace window
