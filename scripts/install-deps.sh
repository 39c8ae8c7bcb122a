#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (and any named on the command line),
# and only those that are missing.
set -euo pipefail
# The window: console-data's font is drawn from at build time; its tests need a virtual X server,
# xdotool, xwd (x11-apps) and setxkbmap (x11-xkb-utils).
window_packages=(console-data xvfb xdotool x11-apps x11-xkb-utils)
packages=(g++ cmake make libncurses-dev libsdl2-dev libgtest-dev tmux python3 clang libclang-rt-14-dev
          "${window_packages[@]}" "$@")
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
