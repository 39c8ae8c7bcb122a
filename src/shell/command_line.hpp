// The two arguments the program understands without a terminal: --help and --version.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace shell {

// The version is the CMake project version, which the build hands in as SOMMEN_VERSION.
constexpr std::string_view kVersion = SOMMEN_VERSION;

constexpr int kExitBadArgument = 2;

// Handles the command line before the terminal is touched. An empty result means "no
// arguments: play"; otherwise the program ends with the returned status: 0 after --help or
// --version (printed on `out`), kExitBadArgument after anything else (one line on `err`).
std::optional<int> handle_command_line(std::span<const char* const> arguments, std::FILE* out,
                                       std::FILE* err);

}  // namespace shell
