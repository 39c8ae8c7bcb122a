// The speaker edge: an SDL2 audio device, opened in the background, fed by the square-wave
// renderer from its own thread. SDL2 itself is loaded in the background too, on first use.
#include "speaker/speaker.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "speaker/speaker_backlog.hpp"
#include "speaker/speaker_quiet.hpp"
#include "speaker/speaker_render.hpp"
#include "speaker/speaker_sdl.hpp"

namespace console {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kChannels = 1;
constexpr Uint16 kDeviceBufferFrames = 512;  // about 11 ms at 48 kHz: prompt, yet no gaps
constexpr int kRenderChunk = 256;            // samples rendered at a time into the callback
// How long close() waits beyond the queued sound, should the device stop taking samples.
constexpr Seconds kDrainSlack{0.5};
constexpr auto kDrainPoll = std::chrono::milliseconds{5};
// Once everything is rendered, the device still holds about this many buffers to play out.
constexpr int kTailBuffers = 2;

Nanos steady_now() {
  return std::chrono::duration_cast<Nanos>(Clock::now().time_since_epoch());
}

}  // namespace

struct Speaker::Impl {
  enum class State { kOpening, kOpen, kSilent, kClosed };

  std::mutex mutex;  // guards everything below that the opener or the audio thread touches
  State state = State::kOpening;
  std::optional<SquareWaveRenderer> renderer;
  SpeakerBacklog backlog;
  std::optional<SdlAudioApi> sdl;  // set by the opener before the state becomes kOpen
  SDL_AudioDeviceID device = 0;    // likewise
  int buffer_frames = 0;
  std::thread opener;
  bool closed = false;  // the owner's thread only

  void open_device();
  void play(int hz, std::int64_t duration_sub_ticks);
  void drain();
  void close(bool play_out);
  static void fill(void* self, Uint8* stream, int bytes);
};

// Runs on the opener thread, so that loading SDL2 and looking for a device (which both take a
// while, and with no sound card fail) never hold up the first screen.
void Speaker::Impl::open_device() {
  const QuietStderr quiet;
  sdl = SdlAudioApi::load();
  if (!sdl) {
    const std::lock_guard lock(mutex);
    state = State::kSilent;
    backlog = {};
    return;
  }
  silence_sdl_log(*sdl);
  if (sdl->init_sub_system(SDL_INIT_AUDIO) != 0) {
    const std::lock_guard lock(mutex);
    state = State::kSilent;
    backlog = {};
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kPreferredSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kDeviceBufferFrames;
  want.callback = &Impl::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device = sdl->open_audio_device(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    sdl->quit_sub_system(SDL_INIT_AUDIO);
    const std::lock_guard lock(mutex);
    state = State::kSilent;
    backlog = {};
    return;
  }
  {
    const std::lock_guard lock(mutex);
    renderer.emplace(have.freq);
    buffer_frames = have.samples;
    backlog.hand_over(*renderer, steady_now());
    state = State::kOpen;
  }
  sdl->pause_audio_device(device, 0);
}

// SDL's audio thread: never waits for more than a tone's hand-over, never allocates.
void Speaker::Impl::fill(void* self, Uint8* stream, int bytes) {
  auto& impl = *static_cast<Impl*>(self);
  std::array<float, kRenderChunk> chunk{};
  const int frames = bytes / static_cast<int>(sizeof(float));
  const std::lock_guard lock(impl.mutex);
  for (int done = 0; done < frames; done += kRenderChunk) {
    const int count = std::min(kRenderChunk, frames - done);
    if (impl.renderer) {
      impl.renderer->render(chunk.data(), count);
    } else {
      chunk.fill(0.0F);
    }
    std::memcpy(stream + done * sizeof(float), chunk.data(), count * sizeof(float));
  }
}

void Speaker::Impl::play(int hz, std::int64_t duration_sub_ticks) {
  const std::lock_guard lock(mutex);
  if (state == State::kOpening) backlog.add(steady_now(), hz, duration_sub_ticks);
  // The console never lets more than 32 tones wait, so the renderer's queue has room.
  if (state == State::kOpen) renderer->add(hz, duration_sub_ticks);
}

// Waits until the last sample is rendered and the device has had time to play it, but never
// much longer than the sound still queued, should the device have stalled.
void Speaker::Impl::drain() {
  std::unique_lock lock(mutex);
  if (state != State::kOpen) return;
  const double rate = renderer->sample_rate();
  const auto deadline =
      Clock::now() +
      std::chrono::duration_cast<Clock::duration>(
          Seconds{static_cast<double>(renderer->frames_left()) / rate} + kDrainSlack);
  while (!renderer->idle() && Clock::now() < deadline) {
    lock.unlock();
    std::this_thread::sleep_for(kDrainPoll);
    lock.lock();
  }
  const auto tail = std::chrono::duration_cast<Clock::duration>(
      Seconds{static_cast<double>(kTailBuffers * buffer_frames) / rate});
  lock.unlock();
  std::this_thread::sleep_until(std::min(deadline, Clock::now() + tail));
}

void Speaker::Impl::close(bool play_out) {
  if (closed) return;
  closed = true;
  if (opener.joinable()) opener.join();
  if (play_out) drain();
  State was;
  {
    const std::lock_guard lock(mutex);
    was = state;
    state = State::kClosed;
  }
  if (was != State::kOpen) return;
  const QuietStderr quiet;
  sdl->close_audio_device(device);
  sdl->quit_sub_system(SDL_INIT_AUDIO);
}

Speaker::Speaker() : impl_(std::make_unique<Impl>()) {
  impl_->opener = std::thread([impl = impl_.get()] {
    impl->open_device();
    // SDL keeps per-thread data (its error text) that only its own threads free on exit.
    if (impl->sdl) impl->sdl->tls_cleanup();
  });
}

Speaker::~Speaker() {
  close();
}

void Speaker::play(int hz, std::int64_t duration_sub_ticks) {
  impl_->play(hz, duration_sub_ticks);
}

void Speaker::close() {
  impl_->close(true);
}

void Speaker::stop() {
  impl_->close(false);
}

bool Speaker::audible() const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->state == Impl::State::kOpen;
}

}  // namespace console
