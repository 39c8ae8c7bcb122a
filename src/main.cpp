// Answers --help and --version, then wires the real console (terminal, speaker, system clock)
// and runs the main loop.
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "console/console.hpp"
#include "shell/command_line.hpp"
#include "shell/main_loop.hpp"
#include "terminal/terminal.hpp"

int main(int argc, char** argv) {
  // Before the terminal is opened, so that both work in a pipe or a script.
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (const auto status = shell::handle_command_line(arguments, stdout, stderr)) return *status;

  std::string error;
  std::unique_ptr<console::Terminal> terminal = console::Terminal::open(error);
  if (!terminal) {
    std::fprintf(stderr, "sommen-raster: %s\n", error.c_str());
    return 1;
  }
  console::ProgramEnd end;
  try {
    console::Console console(*terminal);
    shell::main_loop(console);
  } catch (const console::ProgramEnd& e) {
    end = e;
  } catch (const std::exception& e) {
    end = {1, std::string("sommen-raster: interne fout: ") + e.what()};
  } catch (...) {
    end = {1, "sommen-raster: interne fout"};
  }
  terminal->close();
  terminal.reset();
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  if (end.signal != 0) {
    std::signal(end.signal, SIG_DFL);
    std::raise(end.signal);
  }
  return end.status;
}
