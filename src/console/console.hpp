// The text console every screen is drawn on: page, keys, tones, pauses, clock, random numbers,
// with every argument checked and every failure raised as a numbered fault.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/fault.hpp"
#include "console/front_end.hpp"
#include "console/key_queue.hpp"
#include "console/keys.hpp"
#include "console/page.hpp"
#include "console/pointer.hpp"
#include "console/prompt.hpp"
#include "console/random.hpp"
#include "console/tones.hpp"

namespace console {

enum class Cursor { kShow, kHide, kKeep };

// Segments of the old display memory: where a monochrome and a colour text page lived.
constexpr std::uint16_t kMonoSegment = 0xB000;
constexpr std::uint16_t kColourSegment = 0xB800;

// A copy of the text page: element k is cell k (row by row), low byte the character code,
// high byte the attribute. One element more than the page, as the program always had it.
using ScreenBuffer = std::array<std::uint16_t, kCells + 1>;

// The source line of a console call, for the fault report. Taken, like a source location, where
// the call is written: __builtin_LINE() in a default argument is the caller's line in both g++
// and clang (whose older libc++, as under emscripten, has no <source_location>).
class Where {
 public:
  static constexpr Where current(int line = __builtin_LINE()) { return Where(line); }
  constexpr int line() const { return line_; }

 private:
  constexpr explicit Where(int line) : line_(line) {}
  int line_;
};

class Console {
 public:
  explicit Console(FrontEnd& front_end);

  // Page.
  void clear(Where where = Where::current());
  void set_colour(int foreground, int background, Where where = Where::current());
  void move_cursor(int row, int column, Cursor visibility, Where where = Where::current());
  int cursor_row() const { return page_.cursor_row; }
  int cursor_column() const { return page_.cursor_column; }
  // UTF-8 text, each character one code page 437 cell.
  void write(std::string_view text, Where where = Where::current());
  void end_line(Where where = Where::current());
  // The plain number form: a space or "-", the digits, one trailing space.
  void write_number(int value, Where where = Where::current());
  // "#" or "##": right-aligned in 1 or 2 columns; a value too wide comes out as "%" and its digits.
  void write_number(int value, std::string_view format, Where where = Where::current());
  int character_at(int row, int column, Where where = Where::current());
  int attribute_at(int row, int column, Where where = Where::current());
  void copy_page_out(std::uint16_t segment, ScreenBuffer& buffer, Where where = Where::current());
  void copy_page_in(std::uint16_t segment, const ScreenBuffer& buffer,
                    Where where = Where::current());
  // The first byte of the monochrome text page. Without such a page, the answer is chosen so
  // that the display probe reports monochrome exactly when the display cannot show colours.
  int peek_mono_page();
  const Page& page() const { return page_; }

  // Keys: never waits. A loop that keeps polling sleeps in the front end between keys. Pointing
  // means nothing here: a pointer event is dropped unheard.
  Key read_key();
  // The next key typed, or a pointer event read through the targets of `prompt`, the prompt of
  // the screen that waits: an event is the key of the first target that covers it (or, for a
  // target without a key, the event itself) and dropped unheard where none does. Never waits;
  // an empty key where nothing has come. The front end learns which keys the prompt reads.
  Input read_input(const Prompt& prompt);
  // Throws away every key typed so far, one the front end still holds back included (waiting at
  // most until the front end knows what that one is).
  void drain_keys();

  // What a screen reader is to say. A screen's speech replaces the screen's before; that of
  // changes piles up until said. Both reach the front end with the page, when the program next
  // waits (so keys typed ahead are said together).
  void say(Speech speech);
  // A change in one line.
  void say_change(std::string_view line);
  // What is to be said about `topic` (the cells a game's keys changed, say) as it now stands:
  // these lines take the place of those about it not yet said, after every other change. Keys
  // answered together then say the last state of what they changed, once.
  void say_changes(std::string_view topic, const std::vector<std::string>& lines);
  // True while lines about `topic` wait to be said.
  bool change_pending(std::string_view topic) const;
  // The square of the game on the screen as it now stands, or none once the game has gone; the
  // front end hears of it, when it changed, before the words.
  void show_square(std::optional<Square> square);

  // Sound and time.
  void tone(int hz, double ticks, Where where = Where::current());
  void pause(double seconds, Where where = Where::current());
  double time_of_day();
  double random();
  void reseed(double seed);

  // Faults.
  void install_fault_handler(FaultHandler handler);
  void raise_fault(int number, Where where = Where::current());

  // Plays out the queued tones, gives the display back and ends the program (throws ProgramEnd).
  [[noreturn]] void close_console();

 private:
  // False after raising `number` when `ok` does not hold; the caller then does nothing more.
  bool check(bool ok, int number, const Where& where);
  // Every call but a poll that finds nothing: the program is not idly polling, so its next empty
  // poll answers at once instead of sleeping until input.
  void reset_idle_polls() { idle_polls_ = 0; }
  // A poll, and the sleep of a loop that keeps polling, for `prompt` (none: keys alone).
  Input read(const Prompt* prompt);
  // The next key typed or pointer event read through the targets; "" where none is there.
  Input next_input(const Prompt* prompt);
  // Sleeps until `deadline`; keys typed meanwhile wait in the buffer.
  void sleep_until(Nanos deadline);
  void flush();

  FrontEnd& front_end_;
  Page page_;
  // The keys typed and not yet read, as the PC's keyboard buffer held them.
  KeyQueue keys_;
  Random random_;
  ToneQueue tones_;
  std::optional<Speech> screen_words_;
  // The changes not yet said, in order, each with its topic (none for most).
  struct ChangeLines {
    std::string topic;
    std::string text;  // lines, each ended by a newline
  };
  std::vector<ChangeLines> change_words_;
  std::optional<Square> square_;
  bool square_told_ = true;
  FaultHandler fault_handler_;
  bool in_fault_handler_ = false;
  // Polls in a row that found nothing, with nothing else called between them.
  int idle_polls_ = 0;
  // The keys the screen that last waited reads, and whether the front end has been told them.
  std::optional<Prompt> keys_read_;
  bool keys_read_told_ = true;
};

}  // namespace console
