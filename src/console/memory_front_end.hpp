// An in-memory front end for tests: the page only, a script of keys, a virtual clock and a log of
// tones, pauses and words said. A 17-second sequence runs in microseconds.
#pragma once

#include <deque>
#include <initializer_list>
#include <vector>

#include "console/front_end.hpp"

namespace console {

// Thrown when the program waits for a key and the script has none left, so that a test ends
// instead of hanging.
struct ScriptEnded {};

struct ToneEvent {
  int hz;
  double ticks;
  Nanos start;  // when the speaker starts it: after the tones before it
  bool operator==(const ToneEvent&) const = default;
};

class MemoryFrontEnd : public FrontEnd {
 public:
  explicit MemoryFrontEnd(bool monochrome = false, double seconds_since_midnight = 12 * 3600.0)
      : monochrome_(monochrome), midnight_offset_(seconds_since_midnight) {}

  // Keys the player types, and pointer events, once the program next waits for one (those of
  // one batch arrive together, so all but the first are typed ahead of whatever the program
  // draws next).
  void type(std::vector<Input> batch) { script_.push_back(std::move(batch)); }
  void type(std::initializer_list<Input> batch) { type(std::vector<Input>(batch)); }
  void type(const std::vector<Key>& batch) { type(std::vector<Input>(batch.begin(), batch.end())); }
  // Keys already waiting before the program looks, such as those typed during start-up.
  void type_ahead(const std::vector<Key>& keys) {
    buffer_.insert(buffer_.end(), keys.begin(), keys.end());
  }

  // A key the front end holds back for now, as the terminal holds a lone Esc until it knows it is
  // no key's sequence: no poll sees it until the program next waits for input alone.
  void hold(Key key) { held_ = std::move(key); }

  std::vector<ToneEvent> tones;
  std::vector<Nanos> pauses;                   // each sleep's length, in order
  std::vector<Speech> said;                    // every say(), in order
  std::vector<std::optional<Square>> squares;  // every square_changed(), in order
  std::function<bool(const Key&)> keys_read;   // the last keys_read_changed()
  Nanos clock{0};
  int shows = 0;
  bool closed = false;

  bool monochrome() const override { return monochrome_; }
  void show(const Page&) override { ++shows; }
  void say(const Speech& speech) override { said.push_back(speech); }
  void square_changed(const std::optional<Square>& square) override { squares.push_back(square); }
  void keys_read_changed(const std::function<bool(const Key&)>& reads) override {
    keys_read = reads;
  }
  // Keys typed ahead come with every call; a batch of the script only where the program waits
  // for input alone; a deadline is slept to at once, its length logged in `pauses`.
  bool wait_for_input(KeyQueue& keys, std::optional<Nanos> deadline) override;
  std::optional<Nanos> held_key_deadline() override;
  void drop_held_key() override { held_.clear(); }
  Nanos now() override { return clock; }
  double seconds_since_midnight() override;
  void play(int hz, std::int64_t duration_sub_ticks) override;
  void close() override;

 private:
  // Moves the clock on to `deadline`, logging the pause.
  void sleep_to(Nanos deadline);

  bool monochrome_;
  double midnight_offset_;
  std::deque<Input> buffer_;
  Key held_;
  std::deque<std::vector<Input>> script_;
  Nanos speaker_free_{0};
};

}  // namespace console
