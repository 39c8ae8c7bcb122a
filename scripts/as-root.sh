# Sourced by the scripts that change the system (installing Debian packages).
# find_root_command LINE: sets the array `as_root` to what runs a command as root: nothing for
# root, sudo where it is there. Where neither is (a Debian with a root password has no sudo),
# it prints LINE, the one command to run as root instead, and fails.
find_root_command() {
  as_root=()
  if [ "$(id -u)" -eq 0 ]; then
    return 0
  fi
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
    return 0
  fi
  {
    echo "This needs root, and there is no sudo here. Run this as root, then try again:"
    echo "  su -c '$1'"
  } >&2
  return 1
}
