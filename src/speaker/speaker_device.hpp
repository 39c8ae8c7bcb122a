// One SDL audio device in the speaker's format: SDL's audio started and a device opened, and
// both closed again.
#pragma once

#include <optional>

#include "speaker/speaker_sdl.hpp"

namespace speaker {

struct AudioDevice {
  SDL_AudioDeviceID id = 0;
  int sample_rate = 0;
  int buffer_frames = 0;  // samples the device asks for at a time
};

// Starts SDL's audio and opens the default device, paused, with `fill` as its callback.
// Nothing where either fails (SDL's audio is then stopped again). Takes a while, and with a
// hung sound server may never return: call it off the thread that draws. Whatever the audio
// libraries write to standard error meanwhile goes nowhere.
std::optional<AudioDevice> open_audio_device(const SdlAudioApi& sdl, SDL_AudioCallback fill,
                                             void* userdata);
// Closes the device (after which `fill` is no longer called) and stops SDL's audio.
void close_audio_device(const SdlAudioApi& sdl, const AudioDevice& device);

}  // namespace speaker
