"""Started with standard error closed (`2>&-`), the window opens and plays as ever: the
descriptor the X connection gets is never taken from it, and "9" ends with status 0."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from harness.game import MAIN_PROMPT, MAIN_ROW, quit_game, start_game  # noqa: E402
from harness.window import WindowSession, Xvfb, run_window_test  # noqa: E402


def main(binary, table):
    with Xvfb() as xvfb:
        with WindowSession(binary, xvfb, table, stderr_closed=True) as s:
            start_game(s, 2)
            s.key("Escape")
            s.wait(lambda scr: "Spel afbreken? (J/N)" in scr.text(), what="the abort box")
            s.type("j")
            s.wait_row(MAIN_ROW, MAIN_PROMPT)
            quit_game(s)


if __name__ == "__main__":
    run_window_test(main)
