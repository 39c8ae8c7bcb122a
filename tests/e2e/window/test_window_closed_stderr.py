"""Started with standard error closed (`2>&-`), the window opens and plays as ever: the
descriptor the X connection gets is never taken from it, and "9" ends with status 0."""

from harness.game import ABORT, MAIN_PROMPT, MAIN_ROW, quit_game, start_game
from harness.window import WindowSession, Xvfb


def test_window_closed_stderr(binary, table):
    with Xvfb() as xvfb:
        with WindowSession(binary, xvfb, table, stderr_closed=True) as s:
            start_game(s, 2)
            s.key("Escape")
            s.wait(lambda scr: ABORT in scr.text(), what="the abort box")
            s.type("j")
            s.wait_row(MAIN_ROW, MAIN_PROMPT)
            quit_game(s)
