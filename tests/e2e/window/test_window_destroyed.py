"""A window destroyed by another program (`xdotool windowclose`) ends the game as the close
button does: status 0 and nothing on stderr, on a menu (where nothing is drawn until a key) and
on a board (where the cursor's blink keeps drawing)."""

import time

from harness.game import MAIN_PROMPT, MAIN_ROW, start_game, to_level_menu
from harness.waiting import expect
from harness.window import WindowSession, Xvfb


ENDS = 3.0  # "ends", as against "never"


def on_main_menu(s):
    s.wait_row(MAIN_ROW, MAIN_PROMPT)


def on_level_menu(s):
    to_level_menu(s)


def on_board(s):
    start_game(s, 3)


def test_window_destroyed(binary, table):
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
