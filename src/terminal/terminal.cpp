// The terminal front end's set-up and hand-back, its clocks and the speaker it forwards tones to.
#include "terminal/terminal.hpp"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string_view>

#include "posix/quiet_stderr.hpp"
#include "terminal/terminal_impl.hpp"
#include "terminal/terminal_layout.hpp"

namespace terminal {

using console::kColumns;
using console::kRows;
using console::Nanos;

namespace {

constexpr int kMaxColourAttribute = 0x7F;  // the blink bit aside, every attribute byte

// A capability string, or "" where the terminal lacks it.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// terminfo's "$<5>" delays mean nothing to a terminal that receives the bytes raw.
std::string without_padding(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

bool utf8_locale() {
  std::string codeset = nl_langinfo(CODESET);
  std::string plain;
  for (char c : codeset) {
    if (c != '-' && c != '_') plain += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return plain == "UTF8";
}

bool env_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

bool term_starts_with(std::string_view prefix) {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).starts_with(prefix);
}

// Inside tmux or screen the outer terminal's size is not this program's to change.
bool in_multiplexer() {
  return env_set("TMUX") || env_set("STY") || term_starts_with("screen") ||
         term_starts_with("tmux");
}

std::optional<std::pair<int, int>> terminal_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return std::pair<int, int>{size.ws_col, size.ws_row};
}

// The xterm window operation that asks the terminal for a size in characters; xterm and the
// VTE terminals honour it, others ignore it.
void ask_for_size(std::pair<int, int> size) {
  const std::string request =
      "\x1b[8;" + std::to_string(size.second) + ";" + std::to_string(size.first) + "t";
  (void)!write(STDOUT_FILENO, request.data(), request.size());
}

// Ctrl+S would stop the terminal's output, and with it the game and its end, until Ctrl+Q: in
// the game it is a key like any other (refused with the click), as it was on the PC.
void without_flow_control() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();  // ncurses puts these modes back after Ctrl+Z and fg
}

bool no_colour_asked() {
  return env_set("NO_COLOR");
}

// What the terminal description offers, read before ncurses takes the terminal over.
struct Description {
  std::string type;           // TERM, or its 256-colour sibling
  std::string restore_bytes;  // attributes off, cursor shown, the shell's screen back
  std::string line_drawing;
};

// The colours the description `type` offers; 0 where there is no such description.
int description_colours(const std::string& type) {
  int status = 0;
  if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) return 0;
  const int colours = tigetnum("colors");
  del_curterm(cur_term);
  return colours;
}

ColourHints colour_hints() {
  const char* colorterm = std::getenv("COLORTERM");
  return {.xterm = env_set("XTERM_VERSION"),
          .vte = env_set("VTE_VERSION"),
          .colorterm = colorterm == nullptr ? "" : colorterm,
          .in_multiplexer = in_multiplexer()};
}

// Checks that TERM names a terminal that can address the cursor; "" or the reason it cannot.
std::string describe(Description& description) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || term[0] == '\0') return "de omgevingsvariabele TERM is niet gezet";
  description.type = colour_terminal_type(term, colour_hints(), description_colours);
  int status = 0;
  if (setupterm(description.type.c_str(), STDOUT_FILENO, &status) != OK) {
    return std::string("onbekend terminaltype \"") + term + "\"";
  }
  std::string error;
  if (capability("cup").empty()) {
    error = std::string("terminaltype \"") + term + "\" kan de cursor niet plaatsen";
  }
  description.restore_bytes = without_padding(capability("sgr0") + capability("op") +
                                              capability("cnorm") + capability("rmcup"));
  description.line_drawing = line_drawing_letters(capability("acsc"));
  del_curterm(cur_term);
  return error;
}

}  // namespace

Terminal::Terminal() : impl_(std::make_unique<Impl>()) {}

Terminal::~Terminal() {
  close();
}

std::unique_ptr<Terminal> Terminal::open(std::string& error, bool sound) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    error = "standaardinvoer en -uitvoer moeten een terminal zijn";
    return nullptr;
  }
  Description description;
  error = describe(description);
  if (!error.empty()) return nullptr;
  const auto size = terminal_size();
  if (size && (size->first > kMaxTerminalColumns || size->second > kMaxTerminalRows)) {
    // ncurses would need gigabytes for its screens; no real window is that large.
    error = "het venster is te groot: hoogstens " + std::to_string(kMaxTerminalColumns) + " x " +
            std::to_string(kMaxTerminalRows) + ", nu " + std::to_string(size->first) + " x " +
            std::to_string(size->second);
    return nullptr;
  }

  std::unique_ptr<Terminal> terminal(new Terminal());
  Impl& impl = *terminal->impl_;
  tcgetattr(STDIN_FILENO, &impl.saved_modes);
  // Before ncurses starts, so that it leaves these signals to us.
  impl.signals.install(description.restore_bytes, impl.saved_modes);
  impl.notice_context.in_tmux = env_set("TMUX") || term_starts_with("tmux");
  // xterm sets XTERM_VERSION; its window operations are off by default, so it ignores the
  // request below.
  impl.notice_context.in_xterm = env_set("XTERM_VERSION") && !in_multiplexer();
  // A terminal that opened at 80 x 24 (as most do) is asked for the row the page needs; the
  // answer comes as a resize, which the signals above now catch.
  if (size && (size->first < kColumns || size->second < kRows) && !in_multiplexer()) {
    impl.size_found = size;
    impl.size_asked = {std::max(size->first, kColumns), std::max(size->second, kRows)};
    ask_for_size(impl.size_asked);
  }

  std::setlocale(LC_ALL, "");
  if (!impl.start_curses(description.type, description.line_drawing)) {
    impl.signals.uninstall();
    impl.closed = true;
    error = "de terminal kan niet worden geopend";
    return nullptr;
  }
  // Libraries must not write over the game: their messages go nowhere while it runs.
  if (isatty(STDERR_FILENO) != 0) impl.quiet_stderr.emplace();
  impl.paint_background();
  impl.take_size();
  // After the signals are blocked: the speaker's threads must leave them to this one.
  if (sound) impl.speaker = std::make_unique<speaker::Speaker>();
  return terminal;
}

bool Terminal::Impl::start_curses(const std::string& type, const std::string& letters) {
  curses = newterm(type.c_str(), stdout, stdin);
  if (curses == nullptr) return false;
  cbreak();  // keeps ISIG: Ctrl+C, Ctrl+Z and Ctrl+\ stay signals
  noecho();
  nonl();
  without_flow_control();
  typeahead(-1);  // ncurses must never read our input
  intrflush(stdscr, FALSE);
  cursor_can_hide = curs_set(0) != ERR;
  depth = colour_depth(has_colors(), tigetnum("colors"), tigetnum("pairs"), no_colour_asked());
  if (depth != ColourDepth::kMonochrome) start_colours();
  line_drawing = letters;
  glyphs = glyph_set(utf8_locale(), line_drawing);
  return true;
}

void Terminal::Impl::start_colours() {
  start_color();
  if (depth == ColourDepth::kBasic) {
    assume_default_colors(kBasicPairZero.foreground, kBasicPairZero.background);
  }
  for (int attr = 0; attr <= kMaxColourAttribute; ++attr) {
    const CellStyle style = cell_style(static_cast<std::uint8_t>(attr), depth);
    if (style.pair != 0) {
      init_pair(static_cast<short>(style.pair), static_cast<short>(style.foreground),
                static_cast<short>(style.background));
    }
  }
}

bool Terminal::monochrome() const {
  return impl_->depth == ColourDepth::kMonochrome;
}

Nanos Terminal::now() {
  return impl_->now();
}

void Terminal::play(int hz, std::int64_t duration_sub_ticks) {
  if (impl_->speaker) impl_->speaker->play(hz, duration_sub_ticks);
}

void Terminal::close() {
  Impl& impl = *impl_;
  if (impl.closed) return;
  impl.closed = true;
  if (impl.speaker && impl.ending_abruptly) {
    impl.speaker->stop();  // not the player's choice: leave at once, no tones played out
  } else if (impl.speaker) {
    impl.speaker->close();
  }
  // Output stopped with tcflow (Ctrl+S is only a key here) would block every byte below.
  tcflow(STDOUT_FILENO, TCOON);
  if (impl.curses != nullptr) {
    endwin();
    delscreen(impl.curses);
    impl.curses = nullptr;
  }
  // The size it had, unless the player has chosen another since.
  if (impl.size_found && terminal_size() == impl.size_asked) ask_for_size(*impl.size_found);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &impl.saved_modes);
  impl.quiet_stderr.reset();
  impl.signals.uninstall();
}

}  // namespace terminal
