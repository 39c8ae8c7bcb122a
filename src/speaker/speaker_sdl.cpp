// SDL2 loaded at run time: dlopen on first use, the speaker's functions looked up with dlsym.
#include "speaker/speaker_sdl.hpp"

#include <type_traits>

#include "posix/dynamic_library.hpp"

namespace speaker {

std::optional<SdlAudioApi> SdlAudioApi::load(const char* library) {
  // The library is never closed: SDL and the sound libraries it brings in may leave threads
  // and handlers behind that outlive the device, and unloading them under those is unsafe.
  void* handle = posix::open_library(library);
  if (handle == nullptr) return std::nullopt;
  SdlAudioApi api;
  const bool found =
      posix::look_up(handle, "SDL_InitSubSystem", api.init_sub_system) &&
      posix::look_up(handle, "SDL_QuitSubSystem", api.quit_sub_system) &&
      posix::look_up(handle, "SDL_OpenAudioDevice", api.open_audio_device) &&
      posix::look_up(handle, "SDL_PauseAudioDevice", api.pause_audio_device) &&
      posix::look_up(handle, "SDL_CloseAudioDevice", api.close_audio_device) &&
      posix::look_up(handle, "SDL_LogSetOutputFunction", api.log_set_output_function) &&
      posix::look_up(handle, "SDL_TLSCleanup", api.tls_cleanup);
  if (!found) {
    posix::close_library(handle);  // not the SDL2 the speaker knows; nothing of it has run
    return std::nullopt;
  }
  return api;
}

// The process may end while the speaker's thread is stuck in SDL: nothing it uses may be
// destroyed at exit under it.
static_assert(std::is_trivially_destructible_v<std::optional<SdlAudioApi>>);

std::optional<SdlAudioApi> SdlAudioApi::load() {
  static const std::optional<SdlAudioApi> api = load(kLibrary);
  return api;
}

}  // namespace speaker
