"""Started with standard error closed (`2>&-`), the window opens and plays as ever: the
descriptor the X connection gets is never taken from it, and "9" ends with status 0."""

import os
import signal
import subprocess
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from harness.game import MAIN_PROMPT, MAIN_ROW, quit_game, start_game  # noqa: E402
from harness.waiting import expect  # noqa: E402
from harness.window import WindowSession, Xvfb, run_window_test  # noqa: E402



def closed_stderr():
    for number in (signal.SIGINT, signal.SIGQUIT, signal.SIGHUP, signal.SIGTERM):
        signal.signal(number, signal.SIG_DFL)
    os.close(2)


class ClosedStderrSession(WindowSession):
    """The harness's session, but the program's descriptor 2 closed, as `2>&-` leaves it."""

    def __init__(self, binary, xvfb, table):
        self.xvfb, self.table = xvfb, table
        self.dir = None
        self.proc = subprocess.Popen([os.path.abspath(binary), "--window", "--square-pixels"],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, env=xvfb.env,
                                     preexec_fn=closed_stderr)
        self.window = self._find_window()
        xvfb.run("xdotool", "windowfocus", "--sync", str(self.window))

    def stderr(self):
        return b"(closed)"

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def main(binary, table):
    with Xvfb() as xvfb:
        with ClosedStderrSession(binary, xvfb, table) as s:
            start_game(s, 2)
            s.key("Escape")
            s.wait(lambda scr: "Spel afbreken? (J/N)" in scr.text(), what="the abort box")
            s.type("j")
            s.wait_row(MAIN_ROW, MAIN_PROMPT)
            quit_game(s)


if __name__ == "__main__":
    run_window_test(main)
