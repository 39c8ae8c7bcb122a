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
  return app::run_program(
             arguments,
             [arguments](std::string& error) -> std::unique_ptr<console::FrontEnd> {
               return wincon::WinConsole::open(error, app::sound_asked(arguments));
             },
             stdout, stderr)
      .status;
}
