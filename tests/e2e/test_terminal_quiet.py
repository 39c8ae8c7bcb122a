"""While the game runs, standard error leads nowhere: no library can write over the screen."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.game import MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.waiting import expect, run_test  # noqa: E402

# Audio drivers that would complain on stderr where there is no sound device.
DRIVERS = ("alsa", "disk", "dummy")


def check_driver(binary, driver, disk_file):
    env = {"SDL_AUDIODRIVER": driver, "SDL_DISKAUDIOFILE": disk_file}
    with Session(binary, env=env) as s:
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        pid = s.pane_pid()
        terminal = os.readlink(f"/proc/{pid}/fd/1")
        expect(terminal.startswith("/dev/pts/"), f"{driver}: stdout is {terminal}")
        errors = os.readlink(f"/proc/{pid}/fd/2")
        expect(errors == "/dev/null", f"{driver}: stderr leads to {errors} while running")
        s.type("9")


def check(binary):
    # The disk driver writes its samples to a file: one that goes away with the test.
    with tempfile.TemporaryDirectory() as workdir:
        for driver in DRIVERS:
            check_driver(binary, driver, os.path.join(workdir, "sdlaudio.raw"))


run_test(check)
