// The speaker: an SDL2 audio device, opened in the background while there is sound to
// play and closed after a silence, fed by the square-wave renderer from SDL's audio thread.
#include "speaker/speaker.hpp"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "posix/quiet_stderr.hpp"
#include "speaker/speaker_backlog.hpp"
#include "speaker/speaker_device.hpp"
#include "speaker/speaker_render.hpp"
#include "speaker/speaker_sdl.hpp"

namespace speaker {

using console::Nanos;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRenderChunk = 256;  // samples rendered at a time into the callback
// The longest a tone given while the device opens may sound late.
constexpr Nanos kMostLate = std::chrono::milliseconds{100};
// How long closing waits beyond the queued sound, should the device stop taking samples.
constexpr Nanos kDrainSlack = std::chrono::milliseconds{500};
constexpr auto kDrainPoll = std::chrono::milliseconds{5};
// Once everything is rendered, the device still holds about this many buffers to play out.
constexpr int kTailBuffers = 2;
// How long closing waits for the speaker's thread to let go of SDL. A sound server that never
// answers keeps it for ever; the program must end all the same.
constexpr auto kWorkerGiveUp = std::chrono::milliseconds{200};

Nanos steady_now() {
  return std::chrono::duration_cast<Nanos>(Clock::now().time_since_epoch());
}

Clock::time_point on_clock(Nanos time) {
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(time));
}

Nanos frames_to_nanos(std::int64_t frames, int sample_rate) {
  return std::chrono::duration_cast<Nanos>(
      std::chrono::duration<double>(static_cast<double>(frames) / sample_rate));
}

}  // namespace

struct Speaker::Impl {
  // kClosed: no device, and no sound to open one for (after a silence).
  // kOpening, kClosing: the worker is in SDL's calls, which may take long.
  // kSilent: SDL2 or a device could not be had; tones are dropped from then on.
  enum class State { kClosed, kOpening, kOpen, kClosing, kSilent };

  explicit Impl(Options given) : options(std::move(given)) {}

  const Options options;
  std::mutex mutex;  // guards everything below that the worker or the audio thread touches
  std::condition_variable wake_worker;  // a tone for a closed device, or the end
  std::condition_variable changed;      // the worker has opened, closed or finished
  State state = State::kOpening;
  bool ending = false;                         // the owner has closed the speaker
  bool finished = false;                       // the worker is done with SDL
  std::optional<SquareWaveRenderer> renderer;  // while the device is open
  SpeakerBacklog backlog{kMostLate};           // tones given while it is not
  Nanos sound_end{0};                          // when the renderer's queue runs dry
  int buffer_frames = 0;

  std::optional<SdlAudioApi> sdl;  // the worker's only
  AudioDevice device;              // likewise
  std::thread worker;              // the owner's only
  bool closed = false;             // likewise

  void run();
  void open(std::unique_lock<std::mutex>& lock);
  void shut(std::unique_lock<std::mutex>& lock);
  void play(int hz, std::int64_t duration_sub_ticks);
  void drain(std::unique_lock<std::mutex>& lock);
  void close(bool play_out);
  static void fill(void* self, Uint8* stream, int bytes);
};

// The worker: opens the device at once (so that loading SDL2 never holds up the first screen,
// and the first key's click finds it ready), closes it after a silence, and opens it again
// when the next tone comes. Idle, it sleeps without waking until then.
void Speaker::Impl::run() {
  std::unique_lock lock(mutex);
  open(lock);
  while (!ending && state != State::kSilent) {
    if (state == State::kOpen) {
      const Nanos quiet_enough = sound_end + options.keep_open;
      if (steady_now() >= quiet_enough) {
        shut(lock);
      } else {
        wake_worker.wait_until(lock, on_clock(quiet_enough));
      }
    } else if (backlog.sounding(steady_now())) {
      open(lock);
    } else {
      wake_worker.wait(lock);
    }
  }
  if (state == State::kOpen) shut(lock);
  finished = true;
  changed.notify_all();
  lock.unlock();
  // SDL keeps per-thread data (its error text) that only its own threads free on exit.
  if (sdl) sdl->tls_cleanup();
}

void Speaker::Impl::open(std::unique_lock<std::mutex>& lock) {
  state = State::kOpening;
  lock.unlock();
  std::optional<AudioDevice> opened;
  {
    const posix::QuietStderr quiet;
    if (!sdl) {
      sdl = options.library.empty() ? SdlAudioApi::load()
                                    : SdlAudioApi::load(options.library.c_str());
    }
    if (sdl) opened = open_audio_device(*sdl, &Impl::fill, this);
  }
  lock.lock();
  if (!opened) {
    state = State::kSilent;
    backlog.clear();
    changed.notify_all();
    return;
  }
  device = *opened;
  renderer.emplace(device.sample_rate);
  buffer_frames = device.buffer_frames;
  const Nanos now = steady_now();
  backlog.hand_over(*renderer, now);
  sound_end = now + frames_to_nanos(renderer->frames_left(), device.sample_rate);
  state = State::kOpen;
  changed.notify_all();
  if (ending) return;  // closed while opening: the device is closed again without a sound
  lock.unlock();
  sdl->pause_audio_device(device.id, 0);
  lock.lock();
}

void Speaker::Impl::shut(std::unique_lock<std::mutex>& lock) {
  state = State::kClosing;
  lock.unlock();
  close_audio_device(*sdl, device);
  lock.lock();
  renderer.reset();
  state = State::kClosed;
  changed.notify_all();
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
  if (ending) return;
  const Nanos now = steady_now();
  switch (state) {
    case State::kOpen:
      // The console never lets more than 32 tones wait, so the renderer's queue has room.
      renderer->add(hz, duration_sub_ticks);
      sound_end = now + frames_to_nanos(renderer->frames_left(), renderer->sample_rate());
      break;
    case State::kClosed:
      backlog.add(now, hz, duration_sub_ticks);
      wake_worker.notify_one();
      break;
    case State::kOpening:
    case State::kClosing:
      backlog.add(now, hz, duration_sub_ticks);
      break;
    case State::kSilent:
      break;
  }
}

// Waits until the last sample is rendered and the device has had time to play it, but never
// much longer than the sound still queued, should the device have stalled or not yet opened.
void Speaker::Impl::drain(std::unique_lock<std::mutex>& lock) {
  const Nanos start = steady_now();
  Nanos sound_over = start;
  if (state == State::kOpen) sound_over = std::max(sound_over, sound_end);
  if (backlog.sounding(start)) sound_over = std::max(sound_over, backlog.last_sound());
  const Nanos deadline = sound_over + kDrainSlack;
  bool played = false;
  while (!played && steady_now() < deadline) {
    if (state == State::kOpen) {
      played = renderer->idle() && !backlog.sounding(steady_now());
    } else if (state == State::kSilent || !backlog.sounding(steady_now())) {
      return;  // nothing more will sound
    }
    if (!played) changed.wait_for(lock, kDrainPoll);
  }
  if (!played) return;
  const Nanos tail = frames_to_nanos(kTailBuffers * buffer_frames, renderer->sample_rate());
  lock.unlock();
  std::this_thread::sleep_until(on_clock(std::min(deadline, steady_now() + tail)));
  lock.lock();
}

void Speaker::Impl::close(bool play_out) {
  if (closed) return;
  closed = true;
  bool done = false;
  {
    std::unique_lock lock(mutex);
    if (play_out) drain(lock);
    ending = true;
    backlog.clear();
    renderer.reset();  // silence from the next buffer on, while the worker closes the device
    wake_worker.notify_all();
    done = changed.wait_for(lock, kWorkerGiveUp, [this] { return finished; });
  }
  if (done) {
    worker.join();
  } else {
    // Stuck in SDL: leave it there. It holds its own share of this Impl, and closes whatever
    // it opens should it ever come back; the process may end meanwhile.
    worker.detach();
  }
}

Speaker::Speaker() : Speaker(Options{}) {}

Speaker::Speaker(Options options) : impl_(std::make_shared<Impl>(std::move(options))) {
  impl_->worker = std::thread([impl = impl_] { impl->run(); });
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
  return impl_->state == Impl::State::kOpen && !impl_->ending;
}

}  // namespace speaker
