// The two arguments the program understands without a terminal: --help and --version.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace shell {

// The one place the program's version is written down; it follows the CMake project version.
constexpr std::string_view kVersion = "1.0.0";

constexpr int kExitBadArgument = 2;

// Handles the command line before the terminal is touched. An empty result means "no
// arguments: play"; otherwise the program ends with the returned status: 0 after --help or
// --version (printed on `out`), kExitBadArgument after anything else (one line on `err`).
std::optional<int> handle_command_line(std::span<const char* const> arguments, std::FILE* out,
                                       std::FILE* err);

}  // namespace shell
