// The speaker's tones turned into samples: a square wave per tone, sample-exact, without SDL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace speaker {

// What the speaker asks the audio device for; the renderer works at any rate.
constexpr int kPreferredSampleRate = 48000;
// A square wave at full scale is harsh; a quarter of it sits well beside other sounds.
constexpr float kSpeakerAmplitude = 0.25F;
// Where sound starts after silence or stops before silence it fades over this long, so that the
// jump to or from full amplitude does not click.
constexpr double kRampSeconds = 0.0015;

// Plays queued tones back to back. A tone's end falls on the sample nearest to the ticks added
// up since the queue last ran dry, so a tune of many short tones does not drift; the wave's
// phase carries over from one tone to the next, so back-to-back tones join without a click.
class SquareWaveRenderer {
 public:
  // Far more than the console lets wait (32), so the device's head start never loses a tone.
  static constexpr std::size_t kCapacity = 64;

  explicit SquareWaveRenderer(int sample_rate);

  // Queues a tone after those already queued. False (and nothing queued) when the queue is
  // full. A tone of no length plays nothing.
  bool add(int hz, std::int64_t duration_sub_ticks);
  // Writes the next `frames` samples, silence once the queue has run dry.
  void render(float* out, int frames);
  // Lets `frames` samples of the queue pass without sound, as if they had been played.
  void skip(std::int64_t frames);

  // True when every queued tone has been rendered.
  bool idle() const { return count_ == 0; }
  // Samples still to render before the queue runs dry.
  std::int64_t frames_left() const;
  std::size_t queued() const { return count_; }
  int sample_rate() const { return sample_rate_; }

 private:
  struct Tone {
    double step;             // cycles of the wave per sample
    std::int64_t end_frame;  // sample at which the tone ends, counted from the run's start
  };
  // A pitch above half the sample rate cannot be carried: sampled, it would come out as a lower,
  // audible whistle where the old speaker made a tone too high to hear. Such a tone keeps its
  // time in silence.
  static bool carried(const Tone& tone) { return tone.step < kHighestStep; }
  static constexpr double kHighestStep = 0.5;

  std::int64_t frame_of(std::int64_t run_sub_ticks) const;
  void start_run();
  void drop_finished();
  float gain();
  float next_sample();
  const Tone& front() const { return tones_[head_]; }
  bool silence_follows() const;

  int sample_rate_;
  int ramp_frames_;
  std::array<Tone, kCapacity> tones_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::int64_t run_sub_ticks_ = 0;  // ticks (in 1/32) queued since the queue last ran dry
  std::int64_t run_frame_ = 0;      // samples rendered since then
  double phase_ = 0.0;              // position in the wave's cycle, 0 to 1
  int attack_ = 0;                  // samples sounded since the sound last started
  bool fading_ = false;             // the current tone fades out into silence
};

}  // namespace speaker
