// SDL2 loaded at run time: dlopen on first use, the speaker's functions looked up with dlsym.
#include "speaker/speaker_sdl.hpp"

#include <dlfcn.h>

#include <type_traits>

namespace console {

namespace {

template <typename Function>
bool look_up(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

std::optional<SdlAudioApi> SdlAudioApi::load(const char* library) {
  // The library is never closed: SDL and the sound libraries it brings in may leave threads
  // and handlers behind that outlive the device, and unloading them under those is unsafe.
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    dlerror();  // read (and so release) the loader's message; it is not for the player's screen
    return std::nullopt;
  }
  SdlAudioApi api;
  const bool found = look_up(handle, "SDL_InitSubSystem", api.init_sub_system) &&
                     look_up(handle, "SDL_QuitSubSystem", api.quit_sub_system) &&
                     look_up(handle, "SDL_OpenAudioDevice", api.open_audio_device) &&
                     look_up(handle, "SDL_PauseAudioDevice", api.pause_audio_device) &&
                     look_up(handle, "SDL_CloseAudioDevice", api.close_audio_device) &&
                     look_up(handle, "SDL_LogSetOutputFunction", api.log_set_output_function) &&
                     look_up(handle, "SDL_TLSCleanup", api.tls_cleanup);
  if (!found) {
    dlclose(handle);  // not the SDL2 the speaker knows, and nothing of it has run yet
    dlerror();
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

}  // namespace console
