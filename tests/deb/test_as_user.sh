#!/usr/bin/env bash
# make test-deb as a user who is not root and has no sudo, in a copy of the tree the user owns:
# the package is built and checked as the user, and the one line printed for root installs,
# starts and purges it without making anything of root's in the user's tree. Run as root (make
# test-deb runs it then), with the system's user `nobody` as the player.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
[ "$(id -u)" -eq 0 ] || { echo "test_as_user.sh: run this as root"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
copy=$work/source
mkdir "$copy"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' path; do [ -e "$path" ] && printf '%s\0' "$path"; done |
  tar --null --files-from=- -cf - | tar -xf - -C "$copy" --no-same-owner
chown -R nobody: "$copy"
# The package is built from what git would track: a repository of the user's own, with
# nothing committed, lists the same files.
runuser -u nobody -- env HOME="$copy" git -C "$copy" init -q
# The user's PATH: everything on root's but sudo.
bin=$work/bin
mkdir "$bin"
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
  for tool in "$folder"/*; do
    name=${tool##*/}
    [ "$name" = sudo ] || [ -e "$bin/$name" ] || ln -s "$tool" "$bin/$name"
  done
done

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
not_the_users() {
  find "$copy" ! -user nobody -printf '  %P (%u)\n' | head -n 20
}

echo "== make test-deb as nobody, without sudo"
status=0
output=$(runuser -u nobody -- env -C "$copy" PATH="$bin" HOME="$copy" \
  make --no-print-directory test-deb 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "make test-deb passed without root or sudo, its install not run"
line=$({ grep -E "^ *su -c '" <<<"$output" || true; } | tail -n 1 |
  sed -E "s/^ *su -c '(.*)'$/\1/")
if [ -z "$line" ]; then
  fail "no su -c line for root in:"
  echo "$output"
fi
ls "$copy"/build-deb/sommen-raster_*.deb >/dev/null 2>&1 ||
  fail "no package was built as the user"
left=$(not_the_users)
[ -z "$left" ] || fail "not the user's after make test-deb:"$'\n'"$left"

tail -n 3 <<<"$output"
# Root is left the install and purge alone: a line that built again, as root, is not run.
if [[ "$line" != *"/test_package.sh --install "* ]]; then
  [ -z "$line" ] || fail "the line for root does more than install and purge: $line"
else
  echo "== as root: $line"
  bash -c "$line" || fail "the line for root failed"
  left=$(not_the_users)
  [ -z "$left" ] || fail "not the user's after the line for root:"$'\n'"$left"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of make test-deb as a user failed"
  exit 1
fi
echo "make test-deb as a user builds as the user and leaves root only the install and purge"
