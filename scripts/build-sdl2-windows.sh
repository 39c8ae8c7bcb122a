#!/usr/bin/env bash
# SDL2 for the Windows program, cross-built with MinGW-w64 from Debian's own source package
# (libsdl2, the version this Debian ships), once: into FOLDER (build-windows/sdl2), its DLL and
# headers in FOLDER/install. Debian packages no SDL2 for MinGW. The source comes with apt-get
# source, which needs a deb-src line (scripts/install-deps.sh windows adds one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${JOBS:-2}
version=$(apt-cache showsrc libsdl2 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
if [ -z "$version" ]; then
  echo "build-sdl2-windows: no source package libsdl2 (no deb-src line: scripts/install-deps.sh windows)" >&2
  exit 1
fi
stamp=$folder/install/built-from
if [ -f "$folder/install/bin/SDL2.dll" ] && [ "$(cat "$stamp" 2>/dev/null)" = "libsdl2 $version" ]; then
  exit 0
fi
log=$folder/build.log
echo "Cross-building SDL2 $version for Windows from Debian's source (build log: $log)"
rm -rf "$folder/source" "$folder/build" "$folder/install"
(
  cd "$folder"
  apt-get source -qq --download-only "libsdl2=$version"
  dpkg-source -x libsdl2_"${version#*:}".dsc source
  # The DLL carries what it needs of GCC's runtime, so that it stands alone beside the program;
  # stripped, as the program is.
  cmake -S source -B build -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
    -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc -s" -DCMAKE_INSTALL_PREFIX="$folder/install"
  cmake --build build -j "$jobs"
  cmake --install build
) >"$log" 2>&1 || { echo "build-sdl2-windows failed; its output ($log):" >&2; cat "$log" >&2; exit 1; }
echo "libsdl2 $version" >"$stamp"
echo "  done: $folder/install/bin/SDL2.dll"
