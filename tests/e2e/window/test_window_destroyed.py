"""A window destroyed by another program (`xdotool windowclose`) ends the game as the close
button does: status 0 and nothing on stderr, on a menu (where nothing is drawn until a key) and
on a board (where the cursor's blink keeps drawing)."""

import os
import sys
import time

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from harness.game import MAIN_PROMPT, MAIN_ROW, start_game, to_level_menu  # noqa: E402
from harness.waiting import expect  # noqa: E402
from harness.window import WindowSession, Xvfb, run_window_test  # noqa: E402


ENDS = 3.0  # "ends", as against "never"


def on_main_menu(s):
    s.wait_row(MAIN_ROW, MAIN_PROMPT)


def on_level_menu(s):
    to_level_menu(s)


def on_board(s):
    start_game(s, 3)


def main(binary, table):
    with Xvfb() as xvfb:
        for where in (on_main_menu, on_level_menu, on_board):
            with WindowSession(binary, xvfb, table) as s:
                where(s)
                began = time.monotonic()
                closed = xvfb.run("xdotool", "windowclose", str(s.window))
                expect(closed.returncode == 0, f"xdotool windowclose: {closed.stderr}")
                try:
                    status = s.proc.wait(timeout=ENDS)
                except Exception:  # noqa: BLE001 - still running: the fault itself
                    raise AssertionError(f"{where.__name__}: still running {ENDS} s after the "
                                         "window was destroyed") from None
                took = time.monotonic() - began
                expect(status == 0, f"{where.__name__}: status {status}, stderr {s.stderr()!r}")
                expect(s.stderr() == b"", f"{where.__name__}: stderr {s.stderr()!r}")
                print(f"destroyed {where.__name__.replace('_', ' ')}: ended in "
                      f"{took * 1000:.0f} ms")


if __name__ == "__main__":
    run_window_test(main)
