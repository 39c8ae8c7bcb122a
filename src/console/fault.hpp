// Fault numbers the console raises, and how the program ends.
#pragma once

#include <functional>
#include <string>

namespace console {

namespace fault {
constexpr int kArgument = 5;       // an argument out of range
constexpr int kOverflow = 6;       // a value too large for a 16-bit integer
constexpr int kTextStorage = 14;   // the storage for texts is exhausted
constexpr int kTextTooLong = 15;   // a text longer than 32767 characters
constexpr int kTextCorrupt = 242;  // the storage for texts is found corrupt
}  // namespace fault

// Receives a fault number and its location (the source line of the failing call).
using FaultHandler = std::function<void(int number, int location)>;

// Thrown by close_console (and by an untrapped fault) to end the program: unwinds to main,
// which returns the status. `report` is the one line to print on stderr once the terminal
// is given back, empty for a normal end.
struct ProgramEnd {
  int status = 0;
  std::string report;
  int signal = 0;  // when a signal ended the program: raised again once the terminal is back
};

}  // namespace console
