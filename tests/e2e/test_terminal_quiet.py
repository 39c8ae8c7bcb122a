"""While the game runs, standard error leads nowhere: no library can write over the screen."""

import os
import tempfile

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.tmux import Session
from harness.waiting import expect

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


def test_terminal_quiet(binary):
    # The disk driver writes its samples to a file: one that goes away with the test.
    with tempfile.TemporaryDirectory() as workdir:
        for driver in DRIVERS:
            check_driver(binary, driver, os.path.join(workdir, "sdlaudio.raw"))
