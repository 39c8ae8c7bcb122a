// The Windows console front end: a screen buffer of its own, so that the player's console is
// found as it was afterwards; changed rows only; keys from the input events.
#include "wincon/win_console.hpp"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/clock.hpp"
#include "console/fault.hpp"
#include "console/page.hpp"
#include "terminal/terminal_layout.hpp"
#include "wincon/console_cells.hpp"
#include "wincon/console_keys.hpp"
#include "wincon/vt_rows.hpp"
#include "wincon/wave_speaker.hpp"

namespace wincon {

using console::kCells;
using console::kColumns;
using console::kRows;
using console::Nanos;
using console::Page;

namespace {

// How Windows reports a program that Ctrl+C ended.
constexpr auto kControlCExit = static_cast<int>(0xC000013AU);
// After a close, logoff or shutdown the system ends the process once the handler returns (or
// after 5 seconds): the handler waits for the console to be given back first.
constexpr DWORD kCloseWaitMs = 4000;
constexpr std::size_t kRecordsAtOnce = 64;
constexpr WORD kBlack = 0x00;
constexpr const char* kWrapOff = "\x1b[?7l";
constexpr const char* kWrapOn = "\x1b[?7h";

// Set up once by open(): Ctrl+C, Ctrl+Break and the close button come on a thread of the
// system's, which only tells the program's thread and waits for it.
HANDLE g_end_asked = nullptr;
HANDLE g_given_back = nullptr;

BOOL WINAPI on_console_event(DWORD kind) {
  switch (kind) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      SetEvent(g_end_asked);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      SetEvent(g_end_asked);
      WaitForSingleObject(g_given_back, kCloseWaitMs);
      return TRUE;
    default:
      return FALSE;
  }
}

// Windows Terminal keeps no palette a program can set: the console's colour numbers are its
// scheme's, where 6 is a yellow. There the rows go as VT sequences with 24-bit colours. It names
// itself in WT_SESSION.
bool host_without_palette() {
  const char* session = std::getenv("WT_SESSION");
  return session != nullptr && session[0] != '\0';
}

// VT sequences on `screen`, where the host takes them.
bool take_vt_sequences(HANDLE screen) {
  DWORD mode = 0;
  if (GetConsoleMode(screen, &mode) == 0) return false;
  return SetConsoleMode(screen, mode | ENABLE_PROCESSED_OUTPUT |
                                    ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                                    DISABLE_NEWLINE_AUTO_RETURN) != 0;
}

void write_vt(HANDLE screen, const std::string& utf8) {
  const int units =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), units);
  DWORD written = 0;
  WriteConsoleW(screen, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

HANDLE open_console_file(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

struct WinConsole::Impl {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE found_output = INVALID_HANDLE_VALUE;  // the buffer the console showed before
  HANDLE screen = INVALID_HANDLE_VALUE;
  DWORD found_input_mode = 0;
  CONSOLE_CURSOR_INFO cursor_shape{};
  console::SteadyClock clock;
  bool closed = false;

  Page wanted;
  bool have_page = false;
  std::array<console::Cell, kCells> shown{};
  bool shown_valid = false;
  bool cursor_known = false;
  COORD cursor_shown{};
  bool cursor_visible = false;

  // The window onto the buffer, and the page's first cell in it.
  int width = 0;
  int height = 0;
  int top = 0;
  int left = 0;
  bool too_small = false;
  // Rows as VT sequences (Windows Terminal), placed in the window rather than the buffer.
  bool vt = false;
  int window_top = 0;
  int window_left = 0;

  KeyReader reader;
  // Without a sound device it stays silent.
  std::unique_ptr<WaveSpeaker> speaker;
  // Ctrl+C, Ctrl+Break or the close button: the tones still queued are dropped.
  bool ending_abruptly = false;

  void ask_for_page_size();
  void take_size();
  void redraw();
  void draw_notice();
  bool draw_changes();
  void place_cursor();
  bool read_input(console::KeyQueue& keys);
  void give_back();
};

void WinConsole::Impl::ask_for_page_size() {
  // The window may never be larger than its buffer: shrink it, size the buffer, grow it again.
  // A host that sizes its windows itself (Windows Terminal) refuses, and the page is laid out in
  // what it gives.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(screen, &info) == 0) return;
  const SHORT columns = std::min<SHORT>(info.srWindow.Right - info.srWindow.Left + 1, kColumns);
  const SHORT rows = std::min<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1, kRows);
  const SMALL_RECT inside{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  SetConsoleWindowInfo(screen, TRUE, &inside);
  SetConsoleScreenBufferSize(screen, COORD{kColumns, kRows});
  const SMALL_RECT page{0, 0, kColumns - 1, kRows - 1};
  SetConsoleWindowInfo(screen, TRUE, &page);
}

void WinConsole::Impl::take_size() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(screen, &info) == 0) return;
  int columns = info.srWindow.Right - info.srWindow.Left + 1;
  int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  // A buffer larger than its window scrolls: it is made the window's size.
  if (info.dwSize.X != columns || info.dwSize.Y != rows) {
    SetConsoleScreenBufferSize(screen,
                               COORD{static_cast<SHORT>(columns), static_cast<SHORT>(rows)});
    if (GetConsoleScreenBufferInfo(screen, &info) == 0) return;
    columns = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  }
  width = columns;
  height = rows;
  const terminal::PagePlacement placement = terminal::place_page(height, width);
  too_small = !placement.fits;
  top = info.srWindow.Top + placement.top;
  left = info.srWindow.Left + placement.left;
  window_top = info.srWindow.Top;
  window_left = info.srWindow.Left;
}

void WinConsole::Impl::redraw() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(screen, &info) != 0) {
    const DWORD all = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(screen, L' ', all, COORD{0, 0}, &written);
    FillConsoleOutputAttribute(screen, kBlack, all, COORD{0, 0}, &written);
  }
  shown_valid = false;
  cursor_known = false;
  if (too_small) {
    draw_notice();
  } else if (have_page) {
    draw_changes();
  }
}

void WinConsole::Impl::draw_notice() {
  const std::vector<std::string> lines = terminal::size_notice(height, width, {});
  const int count = static_cast<int>(lines.size());
  const int first = (height - count) / 2;
  for (int i = 0; i < count; ++i) {
    const std::vector<CHAR_INFO> cells = notice_line(lines[i], width);
    const auto row = static_cast<SHORT>(top + first + i);
    SMALL_RECT region{static_cast<SHORT>(left), row, static_cast<SHORT>(left + width - 1), row};
    WriteConsoleOutputW(screen, cells.data(), COORD{static_cast<SHORT>(width), 1}, COORD{0, 0},
                        &region);
  }
  CONSOLE_CURSOR_INFO hidden = cursor_shape;
  hidden.bVisible = FALSE;
  SetConsoleCursorInfo(screen, &hidden);
  cursor_known = false;
}

bool WinConsole::Impl::draw_changes() {
  bool changed = false;
  for (int row = 0; row < kRows; ++row) {
    const auto first = wanted.cells.begin() + row * kColumns;
    if (shown_valid && std::equal(first, first + kColumns, shown.begin() + row * kColumns)) {
      continue;
    }
    if (vt) {
      write_vt(screen, vt_row(wanted, row + 1, top + row - window_top, left - window_left));
    } else {
      const Row cells = row_of(wanted, row + 1);
      const auto y = static_cast<SHORT>(top + row);
      SMALL_RECT region{static_cast<SHORT>(left), y, static_cast<SHORT>(left + kColumns - 1), y};
      WriteConsoleOutputW(screen, cells.data(), COORD{kColumns, 1}, COORD{0, 0}, &region);
    }
    std::copy(first, first + kColumns, shown.begin() + row * kColumns);
    changed = true;
  }
  shown_valid = true;
  place_cursor();
  return changed;
}

void WinConsole::Impl::place_cursor() {
  const COORD where{static_cast<SHORT>(left + wanted.cursor_column - 1),
                    static_cast<SHORT>(top + wanted.cursor_row - 1)};
  const bool visible = wanted.cursor_visible;
  if (cursor_known && visible == cursor_visible && where.X == cursor_shown.X &&
      where.Y == cursor_shown.Y) {
    return;
  }
  CONSOLE_CURSOR_INFO shape = cursor_shape;
  shape.bVisible = visible ? TRUE : FALSE;
  SetConsoleCursorInfo(screen, &shape);
  SetConsoleCursorPosition(screen, where);
  cursor_known = true;
  cursor_visible = visible;
  cursor_shown = where;
}

bool WinConsole::Impl::read_input(console::KeyQueue& keys) {
  bool came = false;
  DWORD waiting = 0;
  while (GetNumberOfConsoleInputEvents(input, &waiting) != 0 && waiting > 0) {
    std::array<INPUT_RECORD, kRecordsAtOnce> records{};
    DWORD read = 0;
    const DWORD asked = std::min<DWORD>(waiting, kRecordsAtOnce);
    if (ReadConsoleInputW(input, records.data(), asked, &read) == 0) break;
    for (DWORD i = 0; i < read; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        take_size();
        redraw();
        continue;
      }
      if (record.EventType != KEY_EVENT) continue;
      for (console::Key& key : reader.keys_of(record.Event.KeyEvent)) {
        came = true;
        // Nothing acts on a game the player cannot see: keys typed at the notice are dropped.
        if (!too_small) keys.push(std::move(key));
      }
    }
  }
  return came;
}

void WinConsole::Impl::give_back() {
  if (closed) return;
  closed = true;
  if (speaker && ending_abruptly) speaker->stop();
  if (speaker) speaker->close();
  if (vt) write_vt(screen, kWrapOn);
  SetConsoleActiveScreenBuffer(found_output);
  SetConsoleMode(input, found_input_mode);
  CloseHandle(screen);
  CloseHandle(found_output);
  CloseHandle(input);
  SetEvent(g_given_back);
}

WinConsole::WinConsole() : impl_(std::make_unique<Impl>()) {}

WinConsole::~WinConsole() {
  close();
}

std::unique_ptr<WinConsole> WinConsole::open(std::string& error, bool sound) {
  std::unique_ptr<WinConsole> front_end(new WinConsole());
  Impl& impl = *front_end->impl_;
  impl.input = open_console_file(L"CONIN$");
  impl.found_output = open_console_file(L"CONOUT$");
  if (impl.input == INVALID_HANDLE_VALUE || impl.found_output == INVALID_HANDLE_VALUE ||
      GetConsoleMode(impl.input, &impl.found_input_mode) == 0) {
    error = "geen console om in te spelen: start het spel in een consolevenster";
    if (impl.input != INVALID_HANDLE_VALUE) CloseHandle(impl.input);
    if (impl.found_output != INVALID_HANDLE_VALUE) CloseHandle(impl.found_output);
    impl.closed = true;
    return nullptr;
  }
  impl.screen =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (impl.screen == INVALID_HANDLE_VALUE) {
    error = "de console geeft geen scherm om op te schrijven";
    CloseHandle(impl.input);
    CloseHandle(impl.found_output);
    impl.closed = true;
    return nullptr;
  }
  if (g_end_asked == nullptr) {
    g_end_asked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_given_back = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
  GetConsoleCursorInfo(impl.screen, &impl.cursor_shape);
  // Keys one by one, without echo; Ctrl+C to the handler; quick edit off, so that a click into
  // the window does not stop the program until the next key.
  SetConsoleMode(impl.input, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  SetConsoleCtrlHandler(on_console_event, TRUE);
  SetConsoleActiveScreenBuffer(impl.screen);
  impl.vt = host_without_palette() && take_vt_sequences(impl.screen);
  // A row's last cell in the window's last column would move the cursor on, and on the last
  // row scroll the page up: no wrapping at the edge while the game shows.
  if (impl.vt) write_vt(impl.screen, kWrapOff);
  impl.ask_for_page_size();
  impl.take_size();
  impl.redraw();
  if (sound) impl.speaker = std::make_unique<WaveSpeaker>();
  return front_end;
}

void WinConsole::show(const Page& page) {
  Impl& impl = *impl_;
  impl.wanted = page;
  const bool first = !impl.have_page;
  impl.have_page = true;
  if (impl.too_small) return;
  if (first) impl.shown_valid = false;
  impl.draw_changes();
}

bool WinConsole::wait_for_input(console::KeyQueue& keys, std::optional<Nanos> deadline) {
  Impl& impl = *impl_;
  const std::array<HANDLE, 2> handles = {g_end_asked, impl.input};
  for (;;) {
    DWORD timeout = INFINITE;
    if (deadline) {
      const Nanos left = std::max(*deadline - impl.clock.now(), Nanos{0});
      // Rounded up: waking before the deadline would only wait again.
      timeout = static_cast<DWORD>((left.count() + 999'999) / 1'000'000);
    }
    const DWORD woken =
        WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, timeout);
    if (woken == WAIT_OBJECT_0) {
      impl.ending_abruptly = true;
      throw console::ProgramEnd{kControlCExit, "", 0};
    }
    if (woken != WAIT_OBJECT_0 + 1) return false;  // the deadline
    if (impl.read_input(keys)) return true;
    // Only events without a key (a release, the focus, a resize): the wait goes on.
  }
}

Nanos WinConsole::now() {
  return impl_->clock.now();
}

void WinConsole::play(int hz, std::int64_t duration_sub_ticks) {
  if (impl_->speaker) impl_->speaker->play(hz, duration_sub_ticks);
}

void WinConsole::close() {
  impl_->give_back();
}

}  // namespace wincon
