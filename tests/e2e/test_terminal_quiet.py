"""While the game runs, standard error leads nowhere: no library can write over the screen."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, expect, run_test  # noqa: E402

MENU_ROW = 20
MENU_TEXT = "Kies een mogelijkheid"


def check(binary):
    # Audio drivers that would complain on stderr where there is no sound device.
    for driver in ("alsa", "disk", "dummy"):
        with Session(binary, env={"SDL_AUDIODRIVER": driver}) as s:
            s.wait_row(MENU_ROW, MENU_TEXT)
            pid = s.pane_pid()
            terminal = os.readlink(f"/proc/{pid}/fd/1")
            expect(terminal.startswith("/dev/pts/"), f"{driver}: stdout is {terminal}")
            errors = os.readlink(f"/proc/{pid}/fd/2")
            expect(errors == "/dev/null", f"{driver}: stderr leads to {errors} while running")
            s.type("9")


run_test(check)
