// The command line: --help and --version, answered before any screen opens, the front end
// (--terminal or --window) the game is to run in, and --stil for a game without sound.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace app {

// The version is the CMake project version, which the build hands in as SOMMEN_VERSION.
constexpr std::string_view kVersion = SOMMEN_VERSION;

constexpr int kExitBadArgument = 2;

// Handles the command line before the terminal is touched. An empty result means "play" (no
// arguments, or only --terminal, --window and --stil); otherwise the program ends with the
// returned status: 0 after --help or --version (printed on `out`), kExitBadArgument after
// anything else (one line on `err`).
// --terminal together with --window is refused the same way.
std::optional<int> handle_command_line(std::span<const char* const> arguments, std::FILE* out,
                                       std::FILE* err);

enum class FrontEnd { kEither, kTerminal, kWindow };

// What a command line that handle_command_line let through asks for.
FrontEnd front_end_asked(std::span<const char* const> arguments);

// False where a command line that handle_command_line let through asks for silence (--stil):
// the program then never loads its sound libraries at all.
bool sound_asked(std::span<const char* const> arguments);

// Whether the window is to show square pixels at a whole scale instead of the 4:3 picture.
bool square_pixels_asked(std::span<const char* const> arguments);

// Where the game runs: as asked; otherwise in the terminal when standard input and output are
// a terminal, else in a window when a display is there (DISPLAY or WAYLAND_DISPLAY), else in
// the terminal again, which then reports why it cannot start.
FrontEnd choose_front_end(FrontEnd asked, bool on_terminal, bool display);

}  // namespace app
