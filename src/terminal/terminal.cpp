// The terminal edge's set-up and hand-back, its clocks and the speaker it forwards tones to.
#include "terminal/terminal.hpp"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "terminal/terminal_impl.hpp"

namespace console {

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kNanosPerSecond = 1e9;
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

bool no_colour_asked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

// What the terminal description offers, read before ncurses takes the terminal over.
struct Description {
  std::string restore_bytes;  // attributes off, cursor shown, the shell's screen back
  std::string line_drawing;
};

// Checks that TERM names a terminal that can address the cursor; "" or the reason it cannot.
std::string describe(Description& description) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || term[0] == '\0') return "de omgevingsvariabele TERM is niet gezet";
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != OK) {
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

std::unique_ptr<Terminal> Terminal::open(std::string& error) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    error = "standaardinvoer en -uitvoer moeten een terminal zijn";
    return nullptr;
  }
  Description description;
  error = describe(description);
  if (!error.empty()) return nullptr;

  std::unique_ptr<Terminal> terminal(new Terminal());
  Impl& impl = *terminal->impl_;
  impl.start = std::chrono::steady_clock::now();
  tcgetattr(STDIN_FILENO, &impl.saved_modes);
  // Before ncurses starts, so that it leaves these signals to us.
  impl.signals.install(description.restore_bytes, impl.saved_modes);

  std::setlocale(LC_ALL, "");
  if (!impl.start_curses(description.line_drawing)) {
    impl.signals.uninstall();
    impl.closed = true;
    error = "de terminal kan niet worden geopend";
    return nullptr;
  }
  impl.quiet_stderr();
  impl.paint_background();
  impl.take_size();
  // After the signals are blocked: the speaker's threads must leave them to this one.
  impl.speaker = std::make_unique<Speaker>();
  return terminal;
}

bool Terminal::Impl::start_curses(const std::string& letters) {
  curses = newterm(nullptr, stdout, stdin);
  if (curses == nullptr) return false;
  cbreak();  // keeps ISIG: Ctrl+C, Ctrl+Z and Ctrl+\ stay signals
  noecho();
  nonl();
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

void Terminal::Impl::quiet_stderr() {
  // Libraries must not write over the game: their messages go nowhere while it runs.
  if (isatty(STDERR_FILENO) == 0) return;
  const int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_device < 0) return;
  saved_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  dup2(null_device, STDERR_FILENO);
  ::close(null_device);
}

void Terminal::Impl::restore_stderr() {
  if (saved_stderr < 0) return;
  dup2(saved_stderr, STDERR_FILENO);
  ::close(saved_stderr);
  saved_stderr = -1;
}

Nanos Terminal::Impl::now() const {
  return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now() - start);
}

bool Terminal::monochrome() const {
  return impl_->depth == ColourDepth::kMonochrome;
}

Nanos Terminal::now() {
  return impl_->now();
}

double Terminal::seconds_since_midnight() {
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  tm local{};
  localtime_r(&wall.tv_sec, &local);
  return local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec +
         static_cast<double>(wall.tv_nsec) / kNanosPerSecond;
}

void Terminal::play(int hz, std::int64_t duration_sub_ticks) {
  if (impl_->speaker) impl_->speaker->play(hz, duration_sub_ticks);
}

void Terminal::close() {
  Impl& impl = *impl_;
  if (impl.closed) return;
  impl.closed = true;
  if (impl.speaker) impl.speaker->close();
  if (impl.curses != nullptr) {
    endwin();
    delscreen(impl.curses);
    impl.curses = nullptr;
  }
  tcsetattr(STDIN_FILENO, TCSADRAIN, &impl.saved_modes);
  impl.restore_stderr();
  impl.signals.uninstall();
}

}  // namespace console
