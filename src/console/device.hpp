// What the console needs from the outside world: a display, a keyboard, a speaker and a clock,
// and a place for the screen's words. Each front end and the in-memory test device implement it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/keys.hpp"
#include "console/page.hpp"
#include "console/time_of_day.hpp"
#include "console/tones.hpp"

namespace console {

// The screen in words, for a player who does not see it: made from the screens' own state,
// never read back from the cells, and free of the frames' box-drawing characters.
struct Words {
  enum class Kind {
    kMenu,    // a menu: its prompt, then its entries
    kText,    // a page of text: its heading, then its paragraphs
    kChange,  // what the last key changed, to be said once
  };
  Kind kind = Kind::kChange;
  // One line after another, each ended by a newline.
  std::string text;

  void add_line(std::string_view line) {
    text.append(line);
    text += '\n';
  }
  bool operator==(const Words&) const = default;
};

class Device {
 public:
  virtual ~Device() = default;

  // True where the display cannot show colours.
  virtual bool monochrome() const = 0;
  // Brings the display up to date with the page. Called whenever the program is about to
  // wait, so it must cost nothing when nothing changed.
  virtual void show(const Page& page) = 0;

  // The next key, never waiting: "" if none is there.
  virtual Key poll_key() = 0;
  // Sleeps until a key may be there (it may return early, for instance on a signal).
  virtual void wait_for_key() = 0;
  // Throws away every key typed so far, those the device still holds back included (a
  // terminal holds a lone Esc until it knows it starts no key's sequence).
  virtual void drain_keys() {
    while (!poll_key().empty()) {
    }
  }

  // Monotonic time since the device opened.
  virtual Nanos now() = 0;
  // Sleeps until `deadline` on the same clock; keys typed meanwhile stay queued.
  virtual void sleep_until(Nanos deadline) = 0;
  // Seconds since midnight, local time: the system's, unless the device keeps a time of its own.
  virtual double seconds_since_midnight() { return local_seconds_since_midnight(); }

  // The words of the screen now shown (a menu or a text) or of what has just changed on it,
  // given just before show(). A front end without a screen reader to give them to ignores them.
  virtual void say(const Words& words) { static_cast<void>(words); }

  // Which keys the screen that waits reads, given before show() whenever that changes: for a
  // front end with keys of its own (the page's key buttons), which offers only those.
  virtual void reading(const std::function<bool(const Key&)>& reads) { static_cast<void>(reads); }

  // Starts a tone after those already given; the console has checked the queue has room.
  virtual void play(int hz, std::int64_t duration_sub_ticks) = 0;

  // Plays out what the speaker still holds and gives the display back as it was found.
  virtual void close() = 0;
};

}  // namespace console
