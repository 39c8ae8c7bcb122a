// The few SDL2 functions the speaker uses, looked up at run time. Linking SDL2 into the program
// would have the dynamic loader bring in SDL and the dozens of libraries it depends on before
// the first screen is drawn; loading it on the speaker's opener thread keeps that off start-up.
#pragma once

#include <SDL.h>

#include <optional>

namespace speaker {

// Only SDL's types and constants come from its headers; every call goes through this table.
struct SdlAudioApi {
  decltype(&SDL_InitSubSystem) init_sub_system = nullptr;
  decltype(&SDL_QuitSubSystem) quit_sub_system = nullptr;
  decltype(&SDL_OpenAudioDevice) open_audio_device = nullptr;
  decltype(&SDL_PauseAudioDevice) pause_audio_device = nullptr;
  decltype(&SDL_CloseAudioDevice) close_audio_device = nullptr;
  decltype(&SDL_LogSetOutputFunction) log_set_output_function = nullptr;
  decltype(&SDL_TLSCleanup) tls_cleanup = nullptr;

  // The library the speaker loads: SDL2's run-time name, as its packages install it
  // (libSDL2-2.0.so.0; SDL2.dll beside the program on Windows), as CMakeLists.txt names it.
  static constexpr const char* kLibrary = SOMMEN_SDL2_LIBRARY;

  // Loads SDL2 (once per process; later calls give the same table) and looks up every function
  // above. Nothing when the library or any of the functions is missing; nothing is written
  // anywhere about why. Takes a while on first use: call it off the thread that draws.
  static std::optional<SdlAudioApi> load();
  // The same for a library of another name, loaded afresh on every call (for testing).
  static std::optional<SdlAudioApi> load(const char* library);
};

}  // namespace speaker
