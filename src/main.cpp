// Answers --help and --version, then wires the real console (the terminal or the window, the
// speaker, the system clock) and runs the program on it.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "app/command_line.hpp"
#include "app/run.hpp"
#include "console/front_end.hpp"
#include "terminal/terminal.hpp"
#include "window/window.hpp"

namespace {

// Started with standard input, output or error closed (`2>&-`), the next file anything opens
// would take that number: a library's message would then land in the sound driver's file or the
// X connection. /dev/null holds each closed one for the whole run, before any thread starts.
void hold_closed_standard_descriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int null_device = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // The lowest free number is `fd` itself, as the lower ones are open by now.
    if (null_device >= 0 && null_device != fd) close(null_device);
  }
}

bool display_there() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

// The front end the command line and the surroundings choose; nullptr with `error` set where
// it cannot open.
std::unique_ptr<console::FrontEnd> open_front_end(std::span<const char* const> arguments,
                                                  std::string& error) {
  const bool on_terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
  const app::FrontEnd front_end =
      app::choose_front_end(app::front_end_asked(arguments), on_terminal, display_there());
  const bool sound = app::sound_asked(arguments);
  if (front_end == app::FrontEnd::kWindow) {
    return window::Window::open(error, sound, app::square_pixels_asked(arguments));
  }
  return terminal::Terminal::open(error, sound);
}

}  // namespace

int main(int argc, char** argv) {
  hold_closed_standard_descriptors();
  // --help and --version are answered before the terminal is opened: both work in a pipe.
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  const console::ProgramEnd end = app::run_program(
      arguments, [arguments](std::string& error) { return open_front_end(arguments, error); },
      stdout, stderr);
  if (end.signal != 0) {
    std::signal(end.signal, SIG_DFL);
    std::raise(end.signal);
  }
  return end.status;
}
