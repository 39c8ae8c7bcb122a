// What the console needs from the outside world: a display, a keyboard, a speaker and a clock,
// and a place for the screen's words. Each front end and the in-memory test device implement it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock.hpp"
#include "console/key_queue.hpp"
#include "console/keys.hpp"
#include "console/page.hpp"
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

// What a front end supplies: the display kind, a page to show, a wait for input until a
// deadline, a clock and a sink for tones. The console builds polling, draining, sleeping and
// the keyboard buffer on top of it, once for every front end; the in-memory test device is the
// smallest front end of all.
class Device {
 public:
  virtual ~Device() = default;

  // True where the display cannot show colours.
  virtual bool monochrome() const = 0;
  // Brings the display up to date with the page. Called whenever the program is about to
  // wait, so it must cost nothing when nothing changed.
  virtual void show(const Page& page) = 0;

  // Puts the keys and pointer events that have come in `keys`, in the order they came (a key
  // dropped while the buffer is full of keys, as the PC dropped them), first waiting until one
  // comes or until `deadline`: without a deadline for input alone, with one that has passed not at
  // all. It may return early (a signal, a resize); it may also sleep to the deadline through keys
  // that come meanwhile, as long as they land in `keys`. True where anything came in (a key, even
  // one dropped or not yet whole).
  virtual bool wait_for_input(KeyQueue& keys, std::optional<Nanos> deadline) = 0;
  // Until when a key already begun may still be held back (a terminal holds a lone Esc until
  // it knows it starts no key's sequence); nothing where no key is held.
  virtual std::optional<Nanos> held_until() { return std::nullopt; }
  // Forgets the key held back.
  virtual void drop_held() {}

  // Monotonic time since the device opened.
  virtual Nanos now() = 0;
  // Seconds since midnight, local time: the system's, unless the device keeps a time of its own.
  virtual double seconds_since_midnight() { return local_seconds_since_midnight(); }

  // Starts a tone after those already given; the console has checked the queue has room.
  virtual void play(int hz, std::int64_t duration_sub_ticks) = 0;

  // The words of the screen now shown (a menu or a text) or of what has just changed on it,
  // given just before show(). A front end without a screen reader to give them to ignores them.
  virtual void say(const Words& words) { static_cast<void>(words); }
  // Which keys the screen that waits reads, given before show() whenever that changes: for a
  // front end with keys of its own (the page's key buttons), which offers only those.
  virtual void reading(const std::function<bool(const Key&)>& reads) { static_cast<void>(reads); }

  // Plays out what the speaker still holds and gives the display back as it was found.
  virtual void close() = 0;
};

}  // namespace console
