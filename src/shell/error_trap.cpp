// The error trap and its one-line report.
#include "shell/error_trap.hpp"

#include "console/colours.hpp"
#include "shell/plain_words.hpp"

namespace shell {

namespace {

using console::colour::kBlack;
using console::colour::kLightGrey;
// Records a fault and reports its number and location in two ways, written on the bottom row and
// said as a sentence; install_error_trap() makes the console call it.
constexpr int kReportRow = 25;
}  // namespace

void install_error_trap(console::Console& console, ShellState& state) {
  // Both are captured by reference, so they must outlive the installed handler.
  console.install_fault_handler(
      [&console, &state](int fault, int location) { error_trap(console, state, fault, location); });
}

void error_trap(console::Console& console, ShellState& state, int fault, int location) {
  // Stored before any console call, whichever fault it is.
  state.last_fault = fault;
  if (fault == console::fault::kTextCorrupt) {
    console.set_colour(kLightGrey, kBlack);
    console.clear();
    console.close_console();
  }
  console.move_cursor(kReportRow, 1, console::Cursor::kHide);
  console.write("Fout");
  console.write_number(fault);
  console.write(" op adres");
  console.write_number(location);
  console.say_change((Sentence() << "Fout " << fault << " op adres " << location).text());
}

}  // namespace shell
