#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (and any named on the command line),
# and only those that are missing.
set -euo pipefail
packages=(g++ cmake make libncurses-dev libsdl2-dev libgtest-dev tmux python3 clang libclang-rt-14-dev "$@")
# The build draws the icon's PNG sizes; the tests validate the desktop entry and AppStream data.
packages+=(librsvg2-bin desktop-file-utils appstream)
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
