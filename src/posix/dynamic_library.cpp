// dlopen and dlclose with the loader's messages kept to themselves.
#include "posix/dynamic_library.hpp"

#include <dlfcn.h>

namespace posix {

void* open_library(const char* name) {
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) dlerror();  // read, and so released
  return library;
}

void* find_function(void* library, const char* name) {
  return dlsym(library, name);
}

void close_library(void* library) {
  dlclose(library);
  dlerror();
}

}  // namespace posix
