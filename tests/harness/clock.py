"""The program run with its wall clock frozen at noon (libfaketime, preloaded), so that every
game it starts is seeded from the same time of day as the in-memory console's with its time of
day standing still at NOON: the puzzles, and with them whole screens, compare cell for cell.
Only the wall clock stands still; the monotonic clock runs on, so that pauses, tones and the
Esc delay take their real time."""

import glob

NOON = 12 * 3600  # seconds since midnight, for the screens tool's --time-of-day
FROZEN_AT = "2026-12-20 12:00:00"  # a date and time without "@": the clock stands still there
# The dynamic loader fills in $LIB (lib/x86_64-linux-gnu, say): the same line on every machine.
PRELOAD = "/usr/$LIB/faketime/libfaketime.so.1"


def frozen_clock():
    """The environment under which the program's wall clock stands at noon (in UTC, so that no
    time zone's rules move it)."""
    if not glob.glob("/usr/lib/*/faketime/libfaketime.so.1"):
        raise RuntimeError("libfaketime is not installed (Debian package faketime)")
    return {"LD_PRELOAD": PRELOAD, "FAKETIME": FROZEN_AT, "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            "TZ": "UTC"}


# The same for the page, run before its own scripts: the wall clock (Date.now, which the
# program's clock reads) stands at noon of the browser's own time zone, the day as above;
# performance.now, its monotonic clock, runs on.
FROZEN_PAGE_CLOCK = ("(() => { const noon = new Date(2026, 11, 20, 12, 0, 0).getTime(); "
                     "Date.now = () => noon; })()")
