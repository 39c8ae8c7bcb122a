#!/usr/bin/env bash
# Installs the Debian packages that are missing for a purpose: `play` (build and run the game),
# `web` (build the web page), `test` (all of that and every test); further package names may
# follow.
set -euo pipefail
play=(g++ cmake make libncurses-dev libsdl2-dev console-data python3)
web=(cmake make console-data python3 emscripten brotli)
# The window's tests: a virtual X server, xdotool, xwd (x11-apps), setxkbmap (x11-xkb-utils).
window_test=(xvfb xdotool x11-apps x11-xkb-utils xauth openbox)
test=("${play[@]}" libgtest-dev tmux clang libclang-rt-14-dev emscripten chromium
      "${window_test[@]}")
packages=()
# The tests validate the desktop entry and the AppStream metadata with these.
test+=(desktop-file-utils appstream)
# The site's brotli copies, unpacked again; the page's second browser.
test+=(brotli firefox-esr)
case "${1:-}" in
  play) packages=("${play[@]}"); shift ;;
  web) packages=("${web[@]}"); shift ;;
  test) packages=("${test[@]}"); shift ;;
esac
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing missing Debian packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
