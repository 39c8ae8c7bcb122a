#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the work tree in build-deb/, after installing
# the build dependencies that debian/control names and the machine lacks. Prints the .deb's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SOMMEN_DEB_DIR:-$root/build-deb}
cd "$root"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
apt_get() {
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"
}

# dpkg-dev reads debian/control and runs the build; the rest comes from debian/control itself.
if ! command -v dpkg-checkbuilddeps >/dev/null; then
  apt_get update
  apt_get install --no-install-recommends dpkg-dev
fi
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  echo "Installing the package's missing build dependencies (apt-get build-dep ./)" >&2
  apt_get update
  apt_get build-dep --no-install-recommends ./ >&2
fi

# The copy holds what git tracks or would track (ignored files such as build/ stay behind),
# as it is in the work tree now, uncommitted changes included.
version=$(dpkg-parsechangelog -S Version)
source_dir=$out/sommen-raster-$version
rm -rf "$out"
mkdir -p "$source_dir"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' path; do
    [ -e "$path" ] && printf '%s\0' "$path"
  done |
  tar --null --files-from=- -cf - | tar -xf - -C "$source_dir"

jobs=$(nproc)
jobs=$((jobs > 6 ? 6 : jobs))
(
  cd "$source_dir"
  options="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs"
  DEB_BUILD_OPTIONS=$options dpkg-buildpackage -b -us -uc >&2
)
deb=$(ls "$out"/sommen-raster_"${version}"_*.deb)
echo "$deb"
