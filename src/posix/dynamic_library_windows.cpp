// The DLLs the program loads at run time (SDL2.dll) come from the program's own folder only,
// named by their full path: the default search order would also try the current folder and the
// PATH, where anyone may have put a DLL of that name. What such a DLL needs in turn is looked
// for beside it and in the system's folder, nowhere else.
#include <windows.h>

#include <string>

#include "posix/dynamic_library.hpp"

namespace posix {

namespace {

// The folder the program's .exe is in, with its final backslash; "" where it cannot be told.
std::wstring program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L"";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut short: a longer path than MAX_PATH
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

}  // namespace

void* open_library(const char* name) {
  const std::wstring folder = program_folder();
  if (folder.empty()) return nullptr;
  std::wstring path = folder;
  // A bare file name: one with a folder in it is never looked for.
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c == '\\' || *c == '/' || *c == ':') return nullptr;
    path.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
  }
  return LoadLibraryExW(path.c_str(), nullptr,
                        LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* find_function(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close_library(void* library) {
  FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace posix
