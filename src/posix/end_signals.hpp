// What the terminal and the window share about the signals that end the program.
#pragma once

#include <vector>

#include "console/fault.hpp"

namespace posix {

// A process ended by signal N reports status 128 + N, as the shell shows it.
constexpr int kSignalStatusBase = 128;

// Every signal whose default ends the process and that may come from outside (kill, a timer, a
// limit, a real-time signal), but not those ignored at the start: on each, a front end gives
// back what it took and then ends the program by it.
std::vector<int> ending_signals();

// True where `signal_number` was ignored when the program started (nohup and the like): the
// player asked for that, and the program leaves it so.
bool ignored_at_start(int signal_number);

// How the program ends on `signal_number`: its status, no report, the signal raised again once
// the front end is closed.
console::ProgramEnd end_by(int signal_number);

}  // namespace posix
