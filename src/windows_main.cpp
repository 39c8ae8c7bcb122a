// The Windows program: answers --help and --version, then runs the game in the console it was
// started in or, with --window or without a console, in a window of its own.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "app/command_line.hpp"
#include "app/run.hpp"
#include "console/front_end.hpp"
#include "wincon/win_console.hpp"
#include "window/window.hpp"

namespace {

// Whether the program has a console to play in: one it was started in, or the one Windows
// opened for it (from Explorer or a shortcut). Started detached (or from a program that gave it
// none) it has none.
bool console_there() {
  return GetConsoleWindow() != nullptr;
}

// The console Windows opened for the program alone (a shortcut that starts the window) would
// stand empty behind the window: it is let go. One the player started the program from stays.
void let_go_of_own_console() {
  DWORD processes[2] = {};
  if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}

std::unique_ptr<console::FrontEnd> open_front_end(std::span<const char* const> arguments,
                                                  std::string& error) {
  const app::FrontEnd front_end =
      app::choose_front_end(app::front_end_asked(arguments), console_there(), true);
  const bool sound = app::sound_asked(arguments);
  if (front_end == app::FrontEnd::kWindow) {
    let_go_of_own_console();
    return window::Window::open(error, sound, app::square_pixels_asked(arguments));
  }
  return wincon::WinConsole::open(error, sound);
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever a library loads later by a bare name comes from the system's folder, never from
  // the current one or the PATH.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  return app::run_program(
             arguments,
             [arguments](std::string& error) { return open_front_end(arguments, error); }, stdout,
             stderr)
      .status;
}
