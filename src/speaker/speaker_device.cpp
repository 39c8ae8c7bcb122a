// Opening and closing an SDL audio device, with the audio libraries kept off the screen.
#include "speaker/speaker_device.hpp"

#include "posix/quiet_stderr.hpp"
#include "speaker/speaker_render.hpp"

namespace speaker {

namespace {

constexpr int kChannels = 1;
constexpr Uint16 kDeviceBufferFrames = 512;  // about 11 ms at 48 kHz: prompt, yet no gaps

// SDL's log lines go nowhere (the disk driver announces itself at CRITICAL level).
void discard_log(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

std::optional<AudioDevice> open_audio_device(const SdlAudioApi& sdl, SDL_AudioCallback fill,
                                             void* userdata) {
  const posix::QuietStderr quiet;
  sdl.log_set_output_function(discard_log, nullptr);
  if (sdl.init_sub_system(SDL_INIT_AUDIO) != 0) return std::nullopt;
  SDL_AudioSpec want{};
  want.freq = kPreferredSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kDeviceBufferFrames;
  want.callback = fill;
  want.userdata = userdata;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id =
      sdl.open_audio_device(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    sdl.quit_sub_system(SDL_INIT_AUDIO);
    return std::nullopt;
  }
  return AudioDevice{id, have.freq, have.samples};
}

void close_audio_device(const SdlAudioApi& sdl, const AudioDevice& device) {
  const posix::QuietStderr quiet;
  sdl.close_audio_device(device.id);
  sdl.quit_sub_system(SDL_INIT_AUDIO);
}

}  // namespace speaker
