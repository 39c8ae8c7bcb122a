#!/usr/bin/env bash
# Installs the Debian packages that are missing for a purpose: `play` (build and run the game),
# `web` (build the web page), `test` (all of that and every test), `bench` (the game and what
# its benchmarks measure with), `windows` (the Windows program, cross-built, and its tests);
# further package names may follow. It says what it installs and how much that downloads;
# apt's own output goes to build-logs/apt.log, and is shown whole only when apt fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=as-root.sh
. "$root/scripts/as-root.sh"

play=(g++ cmake make libncurses-dev libsdl2-dev console-data python3)
web=(cmake make console-data python3 emscripten brotli)
# The window's tests: a virtual X server, xdotool, xwd (x11-apps), setxkbmap (x11-xkb-utils).
window_test=(xvfb xdotool x11-apps x11-xkb-utils xauth openbox)
test=("${play[@]}" libgtest-dev python3-pytest tmux faketime clang libclang-rt-14-dev emscripten chromium
      "${window_test[@]}")
# The Windows program, cross-built with MinGW-w64 (the posix thread model, which has
# std::thread), its installer made with NSIS, its tests cross-built with GoogleTest's sources and
# run under Wine, in tmux; the screens they are compared with come from the Linux build's tool.
# SDL2 for the window comes from Debian's source package (apt-get source: dpkg-dev), which needs
# a deb-src line; the window's tests run it under Xvfb, found and typed into with xdotool, read
# with xwd.
windows=(cmake make g++-mingw-w64-x86-64-posix googletest nsis wine wine64 tmux python3-pytest
         "${play[@]}" libgtest-dev dpkg-dev "${window_test[@]}")
# The benchmarks: system calls counted with strace, the tune played in tmux, the window under
# Xvfb, found with xdotool, its pixels read with xwd and the X server's own extensions.
bench=("${play[@]}" strace tmux xvfb xdotool x11-apps)
packages=()
sources=no
# The tests validate the desktop entry and the AppStream metadata with these.
test+=(desktop-file-utils appstream)
# The title's letters are read back by an OCR engine.
test+=(tesseract-ocr)
# The site's brotli copies, unpacked again; the page's second browser.
test+=(brotli firefox-esr)
# Chromium's sandbox helper, which Debian recommends beside it: without it a user who is not root
# cannot start Chromium where the kernel allows no user namespaces (in a chroot, say).
test+=(chromium-sandbox)
# The desktop's own terminals, run for real: the keys they keep, xterm's colours.
test+=(xterm gnome-terminal mate-terminal xfce4-terminal dconf-cli dconf-gsettings-backend dbus-daemon)
# The page's audits come from npm (axe-core).
test+=(npm)
# The page with a real screen reader: Orca, speech-dispatcher (its words logged, played through
# libao's null driver), the accessibility bus and its Python bindings for the checks of the grid.
test+=(orca speech-dispatcher libao4 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-daemon)
case "${1:-}" in
  play) packages=("${play[@]}"); shift ;;
  web) packages=("${web[@]}"); shift ;;
  test) packages=("${test[@]}"); shift ;;
  bench) packages=("${bench[@]}"); shift ;;
  windows) packages=("${windows[@]}"); sources=yes; shift ;;
esac
packages+=("$@")

# The source packages of Debian's own main archive, for `apt-get source`, in a list of their own.
deb_src_list=/etc/apt/sources.list.d/sommen-raster-deb-src.sources
deb_src_lines=("Types: deb-src" "URIs: http://deb.debian.org/debian"
               "Suites: bookworm bookworm-updates" "Components: main"
               "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg")
add_deb_src() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && return 0
  echo "Adding Debian's source packages to apt's lists ($deb_src_list), for SDL2's source"
  local quoted
  quoted=$(printf ' "%s"' "${deb_src_lines[@]}")
  find_root_command "printf \"%s\\n\"$quoted > $deb_src_list && apt-get update" || exit 1
  printf '%s\n' "${deb_src_lines[@]}" | "${as_root[@]}" tee "$deb_src_list" >/dev/null
  local logs=${SOMMEN_LOG_DIR:-$root/build-logs}
  mkdir -p "$logs"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get update -qq \
    -o DPkg::Lock::Timeout=600 >>"$logs/apt.log" 2>&1
}
[ "$sources" = no ] || add_deb_src

missing=()
for p in "${packages[@]}"; do
  # Debian's node comes without npm, so Debian's npm is asked for; a node from elsewhere brings
  # an npm of its own, which Debian's would conflict with.
  [ "$p" != npm ] || ! command -v npm >/dev/null || continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
# What apt would fetch, the packages these need included: one line per file, its size third.
download_size() {
  apt-get install --print-uris -qq --no-install-recommends "${missing[@]}" 2>/dev/null |
    awk '/^'\''/ {files++; bytes += $3} END {if (files) printf "%d %.0f", files, bytes / 1e6}'
}
say_size() {
  local files megabytes
  read -r files megabytes <<<"$1"
  echo "  $files packages with what they need, $megabytes MB to download"
}

echo "Missing Debian packages: ${missing[*]}"
sizes=$(download_size) || sizes=""
[ -z "$sizes" ] || say_size "$sizes"
find_root_command "apt-get install --no-install-recommends ${missing[*]}" || exit 1

logs=${SOMMEN_LOG_DIR:-$root/build-logs}
log=$logs/apt.log
mkdir -p "$logs"
: >"$log"
apt_get() {
  # Another apt run (an update in the background) holds the lock for a while: wait for it.
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "$1" -o DPkg::Lock::Timeout=600 \
    -y -qq --no-install-recommends "${@:2}" >>"$log" 2>&1 || {
    echo "apt-get $1 failed; its output ($log):" >&2
    cat "$log" >&2
    exit 1
  }
}

echo "Installing them (apt's output: $log)"
apt_get update
# Without package lists before the update, the size is known only now.
if [ -z "$sizes" ]; then
  sizes=$(download_size) || sizes=""
  [ -z "$sizes" ] || say_size "$sizes"
fi
apt_get install "${missing[@]}"
echo "  installed."
