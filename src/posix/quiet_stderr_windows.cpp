// On Windows the audio and display libraries write nothing to standard error of their own (SDL's
// log goes to the handler the front ends give it), and a program started from the Start menu has
// no standard error to keep clean: the guard has nothing to do.
#include <windows.h>

#include "posix/quiet_stderr.hpp"

namespace posix {

QuietStderr::QuietStderr() = default;
QuietStderr::~QuietStderr() = default;

void write_to_stderr(std::string_view text) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace posix
