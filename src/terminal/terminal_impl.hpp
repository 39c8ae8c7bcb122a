// The terminal front end's inner state, shared by its source files (screen, input, set-up).
#pragma once

#include <termios.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "console/clock.hpp"
#include "console/key_queue.hpp"
#include "console/page.hpp"
#include "posix/quiet_stderr.hpp"
#include "speaker/speaker.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/terminal.hpp"
#include "terminal/terminal_layout.hpp"
#include "terminal/terminal_signals.hpp"
#include "terminal/terminal_style.hpp"

// ncurses' SCREEN, kept out of every other file's sight.
struct screen;

namespace terminal {

struct Terminal::Impl {
  struct CursorState {
    int row = 0;  // 0-based terminal position
    int column = 0;
    bool visible = false;
    bool operator==(const CursorState&) const = default;
  };

  // Set up once.
  ::screen* curses = nullptr;
  ColourDepth depth = ColourDepth::kMonochrome;
  GlyphSet glyphs = GlyphSet::kAscii;
  std::string line_drawing;
  bool cursor_can_hide = true;
  console::SteadyClock clock;
  termios saved_modes{};
  std::optional<posix::QuietStderr> quiet_stderr;
  signals::SignalHandlers signals;
  bool closed = false;
  // Set where the program ends without the player's choice (a signal, a vanished terminal):
  // the speaker then stops at once instead of playing out its queue.
  bool ending_abruptly = false;
  // The terminal was asked to grow to the page's size: the size it had, to give back at exit
  // (as columns, rows), and the size asked for.
  std::optional<std::pair<int, int>> size_found;
  std::pair<int, int> size_asked{0, 0};
  NoticeContext notice_context;  // advice in the size notice for tmux or xterm

  // The display: the page the program wants, what the terminal shows, and where.
  console::Page wanted;
  bool have_page = false;
  std::array<console::Cell, console::kCells> shown{};
  bool shown_valid = false;
  std::optional<CursorState> shown_cursor;
  int height = 0;
  int width = 0;
  int top = 0;
  int left = 0;
  bool too_small = false;
  bool notice_shown = false;  // the size notice stands on the terminal now

  // Keys.
  KeyDecoder decoder;
  console::Nanos last_byte{0};
  // The keys typed so far go unread: the size notice hid the game they were typed at.
  bool forget_keys = false;

  // Looks for its device in the background: the first frame need not wait for it.
  std::unique_ptr<speaker::Speaker> speaker;

  console::Nanos now() const { return clock.now(); }

  // terminal.cpp
  bool start_curses(const std::string& type, const std::string& letters);
  void start_colours();

  // terminal_screen.cpp
  void take_size();
  // Everything drawn again from scratch: after a resize or a return from the shell.
  void redraw();
  // Brings the terminal up to `wanted`, touching only what changed; false if nothing did.
  bool draw_changes();
  void draw_cell(int index, const console::Cell& cell);
  void draw_notice();
  bool place_cursor(CursorState state);
  void paint_background();

  // terminal_input.cpp
  // Acts on the signals that arrived: ends the program, follows a resize, suspends.
  void handle_events();
  void suspend();
  // Sleeps in ppoll with the flag signals let through; returns standard input's events.
  short sleep_in_poll(std::optional<console::Nanos> timeout, short events);
  // Reads what `revents` says is there into the decoder; true where bytes came.
  bool take_input(short revents, console::KeyQueue& keys);
  // Moves the decoded keys to `keys`; while it is full, or while the size notice hides the
  // game, they are dropped.
  void take_keys(console::KeyQueue& keys);
  // A lone Esc whose delay has passed becomes Esc; true where it did.
  bool flush_escape_if_due(console::KeyQueue& keys);
  [[noreturn]] void hang_up();
};

}  // namespace terminal
