#!/usr/bin/env bash
# quiet-build.sh LOG WHAT COMMAND...: runs a build step with its output in LOG and shows, on one
# line, WHAT and how far the build has come. When the step fails its output is shown whole,
# but for the progress lines and make's folder changes that only repeat what went on.
set -uo pipefail
log=$1
what=$2
shift 2
mkdir -p "$(dirname "$log")"
start=$SECONDS
printf '%s' "$what" >&2
# CMake's Makefiles print "[ 42%]" lines: a mark at each quarter is enough to see it move.
"$@" 2>&1 | tee "$log" | awk '
  match($0, /^\[ *[0-9]+%\]/) {
    done = substr($0, 2, RLENGTH - 3) + 0
    while (shown + 25 <= done) { shown += 25; printf " %d %%", shown > "/dev/stderr"; fflush("/dev/stderr") }
  }'
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo " failed (exit status $status); its output, from $log:" >&2
  grep -Ev '^\[ *[0-9]+%\] |^g?make(\[[0-9]+\])?: (Entering|Leaving) directory' "$log" >&2
  exit "$status"
fi
echo ", done in $((SECONDS - start)) s." >&2
