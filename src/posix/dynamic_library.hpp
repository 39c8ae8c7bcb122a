// A shared library loaded at run time and its functions looked up by name, for the SDL2 that
// the speaker and the window load only when they need it.
#pragma once

namespace posix {

// dlopen with every symbol bound at once; nullptr when the library cannot be loaded. The
// loader's message is read and dropped: it is not for the player's screen.
void* open_library(const char* name);

// Closes a library nothing of which has run yet (one that lacked a function), and drops the
// loader's message.
void close_library(void* library);

// The function called `name` in `library`, or nullptr.
void* find_function(void* library, const char* name);

// Looks `name` up in `library` into `function`; false when it is not there.
template <typename Function>
bool look_up(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(find_function(library, name));
  return function != nullptr;
}

}  // namespace posix
