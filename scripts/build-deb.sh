#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the work tree in build-deb/, after installing
# the build dependencies that debian/control names and the machine lacks. Prints the .deb's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SOMMEN_DEB_DIR:-$root/build-deb}
cd "$root"

# shellcheck source=as-root.sh
. "$root/scripts/as-root.sh"
log=$root/build-logs/apt.log
apt_get() {
  mkdir -p "$(dirname "$log")"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "$1" -o DPkg::Lock::Timeout=600 -y -qq \
    "${@:2}" >>"$log" 2>&1 || {
    echo "apt-get $1 failed; its output ($log):" >&2
    cat "$log" >&2
    exit 1
  }
}

# dpkg-dev reads debian/control and runs the build; the rest comes from debian/control itself.
if ! command -v dpkg-checkbuilddeps >/dev/null; then
  find_root_command "apt-get install --no-install-recommends dpkg-dev" || exit 1
  echo "Installing dpkg-dev, which builds the package (apt's output: $log)" >&2
  apt_get update
  apt_get install --no-install-recommends dpkg-dev
fi
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  find_root_command "cd $root && apt-get build-dep --no-install-recommends ./" || exit 1
  echo "Installing the package's missing build dependencies (apt-get build-dep ./;" \
    "apt's output: $log)" >&2
  apt_get update
  apt_get build-dep --no-install-recommends ./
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
