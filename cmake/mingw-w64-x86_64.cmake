# Cross-building the Windows console program on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix:
# the posix thread model, as the win32 one has no std::thread). cmake -DCMAKE_TOOLCHAIN_FILE=...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SOMMEN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SOMMEN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SOMMEN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${SOMMEN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SOMMEN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe with nothing beside it: the C++ runtime and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The release's symbols would be most of its size.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# The tests' programs run under Wine on the build machine.
find_program(SOMMEN_WINE NAMES wine wine64)
if(SOMMEN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SOMMEN_WINE})
endif()
