"""Starts Orca as /usr/bin/orca does, without its check for other Orcas of the same user.

That check looks for any process named "orca" of the user on the whole machine: the user's own
screen reader, or the tests' Orca of another script running beside, would keep this one from
starting (and --replace would kill them). Each test's Orca has a desktop and buses of its own,
so several may run at once; started through this launcher it is named after Python, not "orca",
and never stands in another's way.

Run with Debian's python3:  orca_launch.py PREFERENCES-FOLDER [DEBUG-FILE]
"""

import sys

# This folder holds the harness's orca.py, which is not Orca.
sys.path.remove(sys.path[0])
import pyatspi  # noqa: E402,F401 (loaded before Orca, as /usr/bin/orca loads it)
from orca import debug, orca  # noqa: E402


def main():
    prefs = sys.argv[1]
    if len(sys.argv) > 2:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(sys.argv[2], "w")
    manager = orca.getSettingsManager()
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
