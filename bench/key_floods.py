"""Floods of keys, a held key, a large paste and a signal with tones queued: how soon the game
answers the next key, how much memory it takes, and how soon it ends."""

import os
import signal
import time

import proc_stats
import report
from harness.game import ABORT, LEVEL_PROMPT, MAIN_PROMPT, TRY
from harness.pty import PtyTerminal

PAGER_TEXT = "INSTRUKTIES"
# A key sent again this often until it acts: a full key buffer drops it.
RESEND_SECONDS = 0.05
# Waiting for a wanted key stops here; a longer wait is printed as "over" this.
GIVE_UP_SECONDS = 60.0
PASTE_BYTES = 5_000_000
HELD_KEY_HZ = 30.0


def shown(seconds):
    return f"over {GIVE_UP_SECONDS:.0f}" if seconds is None else seconds


def within(limit):
    return lambda v: isinstance(v, float) and v < limit


def flood_figures(binary):
    floods = [("10 000 refused keys", b"x" * 10_000), ("100 000 NUL bytes", b"\0" * 100_000),
              ("a 5 MB paste of letters", b"som raster de x\n" * (PASTE_BYTES // 16))]
    for what, data in floods:
        with PtyTerminal(binary) as game:
            if MAIN_PROMPT.encode() not in game.first_frame(MAIN_PROMPT).data:
                report.note("the main menu never appeared; nothing measured")
                return
            before = proc_stats.memory_kib(game.pid)
            written = time.perf_counter()
            game.send(data)  # as fast as the game takes it
            took = time.perf_counter() - written
            seconds = game.press_until("2", PAGER_TEXT, GIVE_UP_SECONDS, RESEND_SECONDS)
            report.figure(f"{what}: then a wanted key acts after", shown(seconds), "s",
                          "under 2 s", within(2.0))
            after = proc_stats.memory_kib(game.pid)
            growth = (after["VmHWM"] - before["VmHWM"]) / 1024
            report.figure(f"{what}: peak resident (VmHWM) grew by", growth, "MiB",
                          "under 1 MiB", lambda v: v < 1)
            report.note(f"taken in {took:.2f} s; peak {before['VmHWM'] / 1024:.2f} MiB before, "
                        f"{after['VmHWM'] / 1024:.2f} MiB after")


def held_key_figure(binary, seconds):
    with PtyTerminal(binary) as game:
        game.first_frame(MAIN_PROMPT)
        game.press("1", until=LEVEL_PROMPT)
        if TRY.encode() not in game.press("8", until=TRY).data:
            report.note("the 9 x 9 board never appeared; nothing measured")
            return
        started = time.perf_counter()
        for k in range(int(seconds * HELD_KEY_HZ)):
            due = started + k / HELD_KEY_HZ
            time.sleep(max(due - time.perf_counter(), 0))
            game.send("5")
        lag = game.press_until("\x1b", ABORT, GIVE_UP_SECONDS, RESEND_SECONDS)
        report.figure(f"a digit held at 30 Hz for {seconds:.0f} s: then Esc acts after",
                      shown(lag), "s", "under 2 s", within(2.0))


def signal_exit_figure(binary):
    with PtyTerminal(binary, env={"SDL_AUDIODRIVER": "dummy"}) as game:
        game.first_frame(MAIN_PROMPT)
        game.send("x" * 60)  # their clicks fill the tone queue: over 3 s of sound
        game.collect(time.perf_counter(), quiet=0.3)
        sent = time.perf_counter()
        os.kill(game.pid, signal.SIGTERM)
        game.wait_exit(10.0)
        report.figure("SIGTERM with 3 s of clicks queued: the game ends after",
                      time.perf_counter() - sent, "s", "under 0.2 s", within(0.2))


def section(binary, quick):
    report.heading("Floods, a held key and a paste (at most 15 keys wait; the rest is dropped)")
    flood_figures(binary)
    held_key_figure(binary, 10.0 if quick else 60.0)
    signal_exit_figure(binary)
