// The tones through waveOut: a few short buffers in turn, each rendered by the square-wave
// renderer as the device hands it back; none written while nothing sounds, so that an idle
// speaker costs nothing.
#include "wincon/wave_speaker.hpp"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "speaker/speaker_render.hpp"

namespace wincon {

namespace {

// Tones pass from the caller's thread to a feeder thread through the renderer, which the mutex
// guards. play() adds a tone and signals `wake`; feed() renders into whichever buffers the device
// does not hold, then sleeps until `done` or `wake`. close() sets a deadline, lets the feeder
// finish and joins it before taking the device down; stop() does the same but has the feeder leave
// at once.
constexpr int kSampleRate = speaker::kPreferredSampleRate;
constexpr int kBufferFrames = kSampleRate / 50;  // 20 ms each
constexpr std::size_t kBuffers = 4;
constexpr float kFullScale = 32767.0F;
// A device that stops handing buffers back is waited for on closing no longer than the queued
// sound lasts and this much more.
constexpr ULONGLONG kCloseSlackMs = 1000;
// While closing, the feeder wakes at least this often to check give_up_at, since a stuck device
// signals nothing.
constexpr DWORD kClosingPollMs = 100;

}  // namespace

struct WaveSpeaker::Impl {
  HWAVEOUT device = nullptr;
  HANDLE done = nullptr;  // the device has handed a buffer back
  HANDLE wake = nullptr;  // a tone was queued, or the speaker closes
  std::mutex mutex;
  speaker::SquareWaveRenderer renderer{kSampleRate};
  bool closing = false;
  bool dropping = false;
  ULONGLONG give_up_at = 0;  // on closing: GetTickCount64's reading
  std::array<WAVEHDR, kBuffers> headers{};
  std::array<std::vector<std::int16_t>, kBuffers> samples;
  std::array<bool, kBuffers> written{};
  std::vector<float> rendered = std::vector<float>(kBufferFrames);
  std::thread feeder;

  // `written` stays true after a buffer's first use, so the device's WHDR_DONE flag tells whether
  // it has come back.
  bool in_flight(std::size_t i) const {
    return written[i] && (headers[i].dwFlags & WHDR_DONE) == 0;
  }
  bool any_in_flight() const {
    for (std::size_t i = 0; i < kBuffers; ++i) {
      if (in_flight(i)) return true;
    }
    return false;
  }
  void fill(std::size_t i);
  void feed();
};

// Called with the mutex held and only for a buffer that is not in flight: the samples and the
// header are overwritten.
void WaveSpeaker::Impl::fill(std::size_t i) {
  renderer.render(rendered.data(), kBufferFrames);
  for (int k = 0; k < kBufferFrames; ++k) {
    samples[i][static_cast<std::size_t>(k)] = static_cast<std::int16_t>(rendered[k] * kFullScale);
  }
  WAVEHDR& header = headers[i];
  // The old header must be unprepared before it is cleared, as waveOut keeps its prepared state in
  // it.
  if (written[i]) waveOutUnprepareHeader(device, &header, sizeof(header));
  header = WAVEHDR{};
  header.lpData = reinterpret_cast<LPSTR>(samples[i].data());
  header.dwBufferLength = static_cast<DWORD>(samples[i].size() * sizeof(std::int16_t));
  waveOutPrepareHeader(device, &header, sizeof(header));
  waveOutWrite(device, &header, sizeof(header));
  written[i] = true;
}

void WaveSpeaker::Impl::feed() {
  const std::array<HANDLE, 2> handles = {done, wake};
  for (;;) {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      if (dropping) return;
      // The events do not count: two buffers coming back may wake the thread once, so each pass
      // looks at all of them.
      for (std::size_t i = 0; i < kBuffers; ++i) {
        if (!in_flight(i) && !renderer.idle()) fill(i);
      }
      if (closing && ((renderer.idle() && !any_in_flight()) || GetTickCount64() > give_up_at)) {
        return;
      }
    }
    const DWORD timeout = closing ? kClosingPollMs : INFINITE;
    WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, timeout);
  }
}

WaveSpeaker::WaveSpeaker() : impl_(std::make_unique<Impl>()) {
  Impl& impl = *impl_;
  for (auto& buffer : impl.samples) buffer.resize(kBufferFrames);
  // Both events reset themselves and hold a signal until the next wait, so one set while the
  // feeder is busy is not lost.
  impl.done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  impl.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kSampleRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  // A null device marks the silent speaker: no thread is started, and play() and close() return at
  // once.
  if (waveOutOpen(&impl.device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(impl.done), 0,
                  CALLBACK_EVENT) != MMSYSERR_NOERROR) {
    impl.device = nullptr;
    return;
  }
  impl.feeder = std::thread([&impl] { impl.feed(); });
}

WaveSpeaker::~WaveSpeaker() {
  close();
  CloseHandle(impl_->done);
  CloseHandle(impl_->wake);
}

void WaveSpeaker::play(int hz, std::int64_t duration_sub_ticks) {
  Impl& impl = *impl_;
  if (impl.device == nullptr) return;
  {
    const std::lock_guard<std::mutex> lock(impl.mutex);
    impl.renderer.add(hz, duration_sub_ticks);
  }
  SetEvent(impl.wake);
}

void WaveSpeaker::close() {
  Impl& impl = *impl_;
  if (impl.device == nullptr) return;
  {
    const std::lock_guard<std::mutex> lock(impl.mutex);
    impl.closing = true;
    // With one second left in the renderer and four buffers of 20 ms, this gives 1080 ms, and the
    // slack makes it 2080.
    const auto queued_ms = static_cast<ULONGLONG>(
        (impl.renderer.frames_left() + kBuffers * kBufferFrames) * 1000 / kSampleRate);
    impl.give_up_at = GetTickCount64() + queued_ms + kCloseSlackMs;
  }
  SetEvent(impl.wake);
  if (impl.feeder.joinable()) impl.feeder.join();
  // After the join nothing writes any more; the reset makes the device hand back what it still
  // holds, so that the headers can be unprepared and the device closed.
  waveOutReset(impl.device);
  for (std::size_t i = 0; i < kBuffers; ++i) {
    if (impl.written[i]) waveOutUnprepareHeader(impl.device, &impl.headers[i], sizeof(WAVEHDR));
  }
  waveOutClose(impl.device);
  impl.device = nullptr;
}

void WaveSpeaker::stop() {
  {
    const std::lock_guard<std::mutex> lock(impl_->mutex);
    // Set before close(), so that the feeder returns on its next pass without filling another
    // buffer.
    impl_->dropping = true;
  }
  close();
}

}  // namespace wincon
