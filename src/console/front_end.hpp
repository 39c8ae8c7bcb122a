// The front end: what the console needs from the outside world, a display, a keyboard, a
// speaker and a clock, and a screen reader to give the screen's words. The terminal, the window,
// the web page and the tests' in-memory front end each implement it.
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
#include "console/square.hpp"
#include "console/tones.hpp"

namespace console {

// What a screen reader is to say of the screen, for a player who does not see it: made from the
// screens' own state, never read back from the cells, and free of the frames' box-drawing
// characters.
struct Speech {
  enum class Kind {
    kMenu,    // a menu: its prompt, then its entries
    kText,    // a page of text: its heading, then its paragraphs
    kChange,  // what the last key changed, to be said once
    // A text again after a change on its screen (a message, a question): in place of the
    // screen's words, but not said, for the change that goes with it is.
    kRevised,
  };
  // What waits on the screen these words are of, for a front end that offers a control of the
  // matching kind to a screen reader (the page's list of entries, grid of cells, dialog):
  // none for a change's words.
  enum class Role {
    kNone,
    kMenu,      // a menu of entries chosen by their keys
    kBoard,     // the square being played, its cursor on a cell
    kQuestion,  // a question over the board; its last line is the question
    kFinished,  // the square at the game's end, its last line the key that leaves it
    kPages,     // a page of text turned by keys
  };
  Kind kind = Kind::kChange;
  // One line after another, each ended by a newline.
  std::string text;
  Role role = Role::kNone;

  void add_line(std::string_view line) {
    text.append(line);
    text += '\n';
  }
  bool operator==(const Speech&) const = default;
};

// What a front end supplies: the display kind, a page to show, a wait for input until a
// deadline, a clock and a sink for tones. The console builds polling, draining, sleeping and
// the keyboard buffer on top of it, once for every front end; the tests' in-memory front end is
// the smallest of all.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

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
  // A key already begun may be held back (a terminal holds a lone Esc until it knows it starts
  // no key's sequence): until when it may still be held, which draining the keys waits out;
  // nothing where no key is held.
  virtual std::optional<Nanos> held_key_deadline() { return std::nullopt; }
  // Forgets the key held back, so that a drained key never reaches the next screen.
  virtual void drop_held_key() {}

  // Monotonic time since the front end opened.
  virtual Nanos now() = 0;
  // Seconds since midnight, local time: the system's, unless the front end keeps a time of its own.
  virtual double seconds_since_midnight() { return local_seconds_since_midnight(); }

  // Starts a tone after those already given; the console has checked the queue has room.
  virtual void play(int hz, std::int64_t duration_sub_ticks) = 0;

  // Gives the screen reader the speech of the screen now shown (a menu or a text) or of what has
  // just changed on it, just before show(). A front end without a screen reader ignores it.
  virtual void say(const Speech& speech) { static_cast<void>(speech); }
  // The square of the game on the screen, after each change to it, given before say() and show();
  // nothing once the game has left the screen. For a front end that offers the square in a form
  // of its own; the others ignore it.
  virtual void square_changed(const std::optional<Square>& square) { static_cast<void>(square); }
  // The keys the screen that waits reads (`reads` is true of each), given before show()
  // whenever they change: for a front end with keys of its own (the page's key buttons), which
  // offers only those; the others ignore it.
  virtual void keys_read_changed(const std::function<bool(const Key&)>& reads) {
    static_cast<void>(reads);
  }

  // Plays out what the speaker still holds and gives the display back as it was found.
  virtual void close() = 0;
};

}  // namespace console
