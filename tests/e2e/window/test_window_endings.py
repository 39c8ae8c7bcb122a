"""How the window's program ends: the close button at once from any screen with status 0, and
SIGINT, SIGTERM and SIGHUP cleanly, the window gone each time and nothing on stderr."""

import signal
import time

from harness.game import MAIN_PROMPT, MAIN_ROW, start_game, to_level_menu
from harness.waiting import expect
from harness.window import WindowSession, Xvfb


# "At once": well within this, though a key click may still be queued.
PROMPT_END = 2.0


def in_game(s):
    start_game(s, 4)


def in_instructions(s):
    s.wait_row(MAIN_ROW, MAIN_PROMPT)
    s.type("2")
    s.wait_row(3, "INSTRUKTIES")


def ended(s, want, what):
    began = time.monotonic()
    status = s.wait_exit(timeout=PROMPT_END)
    expect(status == want, f"{what}: status {status}, not {want}; stderr {s.stderr()!r}")
    expect(time.monotonic() - began < PROMPT_END, f"{what}: slow to end")
    expect(s.window_gone(), f"{what}: the window stayed open")
    expect(s.stderr() == b"", f"{what}: stderr {s.stderr()!r}")


def test_window_endings(binary, table):
    with Xvfb() as xvfb:
        for where in (to_level_menu, in_game, in_instructions):
            with WindowSession(binary, xvfb, table) as s:
                where(s)
                s.press_close_button()
                ended(s, 0, f"close button ({where.__name__})")

        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with WindowSession(binary, xvfb, table) as s:
                in_game(s)
                s.proc.send_signal(number)
                ended(s, -number, signal.Signals(number).name)
