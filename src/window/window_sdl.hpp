// The SDL2 video functions the window uses, looked up at run time. The program does not link
// SDL2: in the terminal it would only slow the start (the loader would bring in SDL and the
// dozens of libraries behind it before the first screen); the window loads it when it opens.
#pragma once

#include <SDL.h>

#include <optional>

struct SDL_SysWMinfo;

namespace window {

// Only SDL's types and constants come from its headers; every call goes through this table.
struct SdlVideoApi {
  decltype(&SDL_SetHint) set_hint = nullptr;
  decltype(&SDL_InitSubSystem) init_sub_system = nullptr;
  decltype(&SDL_QuitSubSystem) quit_sub_system = nullptr;
  decltype(&SDL_GetError) get_error = nullptr;
  decltype(&SDL_LogSetOutputFunction) log_set_output_function = nullptr;
  decltype(&SDL_GetDesktopDisplayMode) get_desktop_display_mode = nullptr;
  decltype(&SDL_CreateWindow) create_window = nullptr;
  decltype(&SDL_DestroyWindow) destroy_window = nullptr;
  decltype(&SDL_SetWindowMinimumSize) set_window_minimum_size = nullptr;
  decltype(&SDL_SetWindowFullscreen) set_window_fullscreen = nullptr;
  decltype(&SDL_GetWindowFlags) get_window_flags = nullptr;
  decltype(&SDL_GetWindowSurface) get_window_surface = nullptr;
  decltype(&SDL_UpdateWindowSurface) update_window_surface = nullptr;
  decltype(&SDL_UpdateWindowSurfaceRects) update_window_surface_rects = nullptr;
  decltype(&SDL_CreateRGBSurfaceWithFormatFrom) create_surface_from = nullptr;
  decltype(&SDL_FreeSurface) free_surface = nullptr;
  decltype(&SDL_FillRect) fill_rect = nullptr;
  decltype(&SDL_UpperBlit) blit = nullptr;
  decltype(&SDL_PollEvent) poll_event = nullptr;
  decltype(&SDL_WaitEvent) wait_event = nullptr;
  decltype(&SDL_WaitEventTimeout) wait_event_timeout = nullptr;
  decltype(&SDL_PushEvent) push_event = nullptr;
  decltype(&SDL_StartTextInput) start_text_input = nullptr;
  decltype(&SDL_TLSCleanup) tls_cleanup = nullptr;
  decltype(&SDL_EventState) event_state = nullptr;
  // Declared without SDL_syswm.h, which would bring Xlib's macros into every source file.
  SDL_bool (*get_window_wm_info)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
  decltype(&SDL_GetVersion) get_version = nullptr;

  // SDL2's run-time name, as its packages install it (libSDL2-2.0.so.0; SDL2.dll beside the
  // program on Windows), as CMakeLists.txt names it.
  static constexpr const char* kLibrary = SOMMEN_SDL2_LIBRARY;

  // Loads SDL2 and looks up every function above; nothing when the library or any function is
  // missing. The library stays loaded for the rest of the run.
  static std::optional<SdlVideoApi> load();
};

}  // namespace window
