// The Windows console program: answers --help and --version, then runs the program in the
// console it was started in.
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "app/command_line.hpp"
#include "app/run.hpp"
#include "wincon/win_console.hpp"

int main(int argc, char** argv) {
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (const auto status = app::handle_command_line(arguments, stdout, stderr)) return *status;

  std::string error;
  std::unique_ptr<wincon::WinConsole> front_end =
      wincon::WinConsole::open(error, app::sound_asked(arguments));
  if (!front_end) {
    std::fprintf(stderr, "sommen-raster: %s\n", error.c_str());
    return 1;
  }
  const console::ProgramEnd end = app::run(*front_end);
  front_end->close();
  front_end.reset();
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  return end.status;
}
