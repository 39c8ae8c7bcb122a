"""The window under Xvfb beside the terminal in tmux: the title screen, the level menu and the
instructions read back from screenshots, cell by cell the same as the terminal shows them after
the same keys; "9" ends with status 0 and closes the window."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.screen import console_screen, expect_console_screen  # noqa: E402
from harness.waiting import expect  # noqa: E402
from harness.window import WindowSession, Xvfb, both, run_window_test, same_screen  # noqa: E402


INSTRUCTIONS = "INSTRUKTIES"


def main(binary, table):
    with Xvfb() as xvfb, WindowSession(binary, xvfb, table) as w, Session(binary) as t:
        scr = same_screen(w, t, MAIN_ROW, MAIN_PROMPT, "title screen")
        expect_console_screen(scr, console_screen(), "the title screen")
        # The cursor is hidden: no screenshot over more than one blink shows it.
        for _ in range(8):
            expect(not w.screen().cursor[2], "a cursor on the title screen")
        # The page at the largest whole factor in 90 % of the 1600 x 1000 desktop: twice.
        expect(w.geometry() == (1440, 800), f"window size {w.geometry()}")

        both(w, t, text="x")
        both(w, t, keys=("F5", "Enter"))
        same_screen(w, t, MAIN_ROW, MAIN_PROMPT, "after refused keys")

        both(w, t, text="1")
        same_screen(w, t, 21, LEVEL_PROMPT, "level menu")
        both(w, t, keys=("Escape",))
        same_screen(w, t, MAIN_ROW, MAIN_PROMPT, "title screen after the level menu")

        both(w, t, text="2")
        first = same_screen(w, t, 3, INSTRUCTIONS, "instructions, first page")
        for key in ("NPage", "NPage", "PPage"):
            before = w.screen().text()
            both(w, t, keys=(key,))
            w.wait(lambda scr: scr.text() != before, what=f"the page after {key}")
            same_screen(w, t, 3, INSTRUCTIONS, f"instructions after {key}")
        expect(w.screen().text() != first.text(), "PgDn and PgUp left the first page")
        both(w, t, keys=("Escape",))
        same_screen(w, t, MAIN_ROW, MAIN_PROMPT, "title screen after the instructions")

        # A resized window shows the page at the factor that fits, centred on black.
        xvfb.run("xdotool", "windowsize", "--sync", str(w.window), "1000", "700")
        scr = w.wait(lambda scr: MAIN_PROMPT in scr.row(20), what="the page after a resize")
        expect(w.geometry() == (1000, 700), f"resized to {w.geometry()}")
        expect_console_screen(scr, console_screen(), "the title screen")

        w.type("9")
        status = w.wait_exit()
        expect(status == 0, f"exit status {status}")
        expect(w.window_gone(), "the window stayed open")
        expect(w.stderr() == b"", f"stderr: {w.stderr()!r}")


if __name__ == "__main__":
    run_window_test(main)
