#!/usr/bin/env bash
# The Debian package: built from a clean copy, accepted by lintian without a warning, holding
# exactly the expected files, installable with apt, runnable from /usr/games, and purged again
# without leaving anything behind.
#
# Usage: test_package.sh            (all of it; the install and purge need root or sudo)
#        test_package.sh --install DEB    (only the install, start and purge of a built package)
# The package is built as whoever runs the test: without root or sudo the test builds and
# checks it, then prints the one line for root that installs, starts and purges it, so that
# nothing of root's is made in the user's tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

# shellcheck source=../../scripts/as-root.sh
. "$root/scripts/as-root.sh"
apt_get() {
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"
}
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
version=$(dpkg-parsechangelog -S Version)

if [ "${1:-}" = --install ]; then
  deb=$(realpath "${2:?the package to install}")
  find_root_command "cd $root && ./tests/deb/test_package.sh --install $deb" || exit 1
else
  ./scripts/install-deps.sh lintian
  deb=$(./scripts/build-deb.sh)
  echo "== built $deb ($(stat -c %s "$deb") bytes)"
  dpkg-deb -f "$deb" Depends Recommends Installed-Size
  # The desktop entry starts the window, which SDL2 draws: without it the entry would do nothing.
  dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2\.0-0' ||
    fail "the package does not depend on libsdl2-2.0-0, which its window needs"

  echo "== lintian"
  # Lintian warns that it runs as root; that line is not about the package.
  lint_status=0
  lint=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || lint_status=$?
  lint=$(grep -v 'running with root privileges' <<<"$lint" || true)
  echo "${lint:-(no tags)}"
  [ "$lint_status" -eq 0 ] || fail "lintian found errors or warnings"

  echo "== files in the package"
  icons=(16 32 48 64 128 256)
  expected=(
    ./usr/games/sommen-raster
    ./usr/share/applications/sommen-raster.desktop
    ./usr/share/doc/sommen-raster/CONTRIBUTING.md.gz
    ./usr/share/doc/sommen-raster/README.md.gz
    ./usr/share/doc/sommen-raster/changelog.gz
    ./usr/share/doc/sommen-raster/copyright
    ./usr/share/doc/sommen-raster/doc/architecture.md.gz
    ./usr/share/doc/sommen-raster/doc/benchmarks.md.gz
    ./usr/share/doc/sommen-raster/doc/terminals.md
    ./usr/share/doc/sommen-raster/doc/web-page.md.gz
    ./usr/share/doc/sommen-raster/doc/web-page.png
    ./usr/share/doc/sommen-raster/doc/window.md
    ./usr/share/doc/sommen-raster/doc/window.png
    ./usr/share/doc/sommen-raster/doc/windows.md.gz
    ./usr/share/icons/hicolor/scalable/apps/sommen-raster.svg
    ./usr/share/man/man6/sommen-raster.6.gz
    ./usr/share/metainfo/nl.sommen_raster.SommenRaster.metainfo.xml
  )
  for n in "${icons[@]}"; do
    expected+=("./usr/share/icons/hicolor/${n}x${n}/apps/sommen-raster.png")
  done
  # dpkg -c lists like tar -tv: the mode comes first and the path sixth; folders are left out.
  actual=$(dpkg -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
  wanted=$(printf '%s\n' "${expected[@]}" | sort)
  if [ "$actual" != "$wanted" ]; then
    fail "the package's files differ from the expected ones (< package, > expected):"
    diff <(echo "$actual") <(echo "$wanted") || true
  fi

  # Without root or sudo, the rest is for root to run: the user's tree stays the user's.
  if ! find_root_command "cd $root && ./tests/deb/test_package.sh --install $deb" 2>/dev/null; then
    [ "$failures" -eq 0 ] || echo "$failures check(s) of the package failed"
    echo "The package is built and checked; its install, start and purge need root, and there"
    echo "is no sudo here. To finish the test, run as root:"
    echo "  su -c 'cd $root && ./tests/deb/test_package.sh --install $deb'"
    exit 1
  fi
fi

echo "== install"
was_installed=no
if dpkg-query -W -f='${Status}' sommen-raster 2>/dev/null | grep -q "install ok installed"; then
  was_installed=yes
  echo "(sommen-raster was installed before this test; it is replaced and purged)"
fi
apt_log=$(mktemp)
trap 'rm -f "$apt_log"' EXIT
apt_get install "$deb" >"$apt_log" 2>&1 || { cat "$apt_log"; exit 1; }
owned=$(dpkg -L sommen-raster)
printf '%s\n' "$owned" | grep -qx /usr/games/sommen-raster ||
  fail "dpkg -L does not list /usr/games/sommen-raster"
printed=$(/usr/games/sommen-raster --version) || fail "/usr/games/sommen-raster --version failed"
if [ "$printed" != "sommen-raster $version" ]; then
  fail "/usr/games/sommen-raster --version printed '$printed', not 'sommen-raster $version'"
fi

echo "== purge"
apt_get purge sommen-raster >"$apt_log" 2>&1 || { cat "$apt_log"; exit 1; }
if dpkg-query -W -f='${Status}' sommen-raster 2>/dev/null | grep -q "installed"; then
  fail "dpkg still knows sommen-raster after the purge"
fi
while IFS= read -r path; do
  [ "$path" != "/." ] || continue
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    # A folder may stay only while another package owns it too.
    dpkg -S "$path" >/dev/null 2>&1 || fail "folder left behind: $path"
  elif [ -e "$path" ] || [ -L "$path" ]; then
    fail "left behind: $path"
  fi
done <<<"$owned"
[ "$was_installed" = no ] || echo "(sommen-raster is no longer installed)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the package failed"
  exit 1
fi
echo "the package builds, passes lintian, installs, runs and purges cleanly"
