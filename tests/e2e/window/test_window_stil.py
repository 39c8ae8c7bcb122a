"""--stil in the window: SDL2 is there for the window, but its audio is never started. With SDL's
disk driver asked for, a key click would write the driver's file; with --stil none comes,
while the same click without --stil writes it (so the check can see the sound at all)."""

import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.waiting import expect, wait_until  # noqa: E402
from harness.window import WindowSession, Xvfb, run_window_test  # noqa: E402


# Long enough for the speaker to have started SDL's audio and opened its device, were it
# going to: it starts as the window opens, and a click comes from the key below.
SETTLE = 1.5


def click(binary, xvfb, table, arguments, disk_file):
    """Opens the window, types a refused key (a click) and a menu choice, then ends the game;
    True if SDL's disk driver wrote its file."""
    env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": disk_file}
    with WindowSession(binary, xvfb, table, arguments=arguments, env=env) as s:
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        s.type("x")
        s.type("1")
        s.wait_row(21, LEVEL_PROMPT)
        if "--stil" in arguments:
            time.sleep(SETTLE)
        else:
            wait_until(lambda: os.path.exists(disk_file), 10, "the disk driver's file")
        written = os.path.exists(disk_file)
        s.key("Escape")
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"{arguments}: status {status}")
        return written


def main(binary, table):
    with Xvfb() as xvfb, tempfile.TemporaryDirectory() as workdir:
        disk_file = os.path.join(workdir, "sdlaudio.raw")
        expect(not click(binary, xvfb, table, ("--window", "--stil"), disk_file),
               "with --stil SDL's disk driver wrote its file")
        expect(click(binary, xvfb, table, ("--window",), disk_file),
               "without --stil no sound went out")


run_window_test(main)
