"""The programs the tests start leave the user's files alone: a shell in tmux keeps no history,
and the game in tmux, on a pty and in its window beside a window manager, its tones opened
through the PulseAudio client where there is one, leave nothing in the home folder (no
~/.config/pulse, ~/.dbus, ~/.cache/openbox) nor a pulse-* folder in the temporary one, nor
the socket of a session bus started for the display in /tmp."""

import os
import time

from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW
from harness.home import left_in, throwaway_home
from harness.pty import PtyTerminal
from harness.tmux import MARK, Session, shell_line
from harness.waiting import expect
from harness.window import WindowSession, Xvfb, start_window_manager

# Long enough for the speaker to have opened its audio device after a key's click.
SETTLE = 1.5


def shell_in_tmux(binary):
    with Session(binary, shell=True) as s:
        shell_line(s, f"echo {MARK}$((6*7))")
        s.wait(lambda scr: f"{MARK}42" in scr.text(), 10, "the shell")
        shell_line(s, "true typed into the shell")
        shell_line(s, "exit")
        s.wait_exit()


def game_in_tmux(binary):
    with Session(binary) as s:
        s.wait_row(MAIN_ROW, MAIN_PROMPT, 10)
        s.key("x", "1")  # a refused key's click, then the level menu
        s.wait_row(21, LEVEL_PROMPT)
        time.sleep(SETTLE)


def game_on_pty(binary):
    with PtyTerminal(binary) as t:
        t.first_frame(MAIN_PROMPT)
        t.send("x")
        time.sleep(SETTLE)


def game_in_window(binary, table):
    with Xvfb() as xvfb:
        wm = start_window_manager(xvfb)
        try:
            with WindowSession(binary, xvfb, table) as s:
                s.wait_row(MAIN_ROW, MAIN_PROMPT)
                s.type("x")
                s.type("1")
                s.wait_row(21, LEVEL_PROMPT)
                time.sleep(SETTLE)
        finally:
            wm.terminate()
            wm.wait()


def session_buses():
    """The sockets that session buses started on demand keep in /tmp, whatever TMPDIR says."""
    return {name for name in os.listdir("/tmp") if name.startswith("dbus-")}


def test_sessions_leave_home_alone(binary, table):
    sessions = (("a shell in tmux", lambda: shell_in_tmux(binary)),
                ("the game in tmux", lambda: game_in_tmux(binary)),
                ("the game on a pty", lambda: game_on_pty(binary)),
                ("the game's window", lambda: game_in_window(binary, table)))
    problems = []
    for what, run in sessions:
        buses = session_buses()
        with throwaway_home() as (home, temporary):
            run()
            left_at_home = left_in(home)
            pulse = [name for name in os.listdir(temporary) if name.startswith("pulse-")]
        buses = session_buses() - buses
        if buses:
            problems.append(f"{what} left a session bus's socket in /tmp: {sorted(buses)}")
        if left_at_home:
            problems.append(f"{what} left in the home folder: {left_at_home}")
        if pulse:
            problems.append(f"{what} left in the temporary folder: {pulse}")
    expect(not problems, "\n".join(problems))
