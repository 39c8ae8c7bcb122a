"""A flood of keys, a paste or a held key never leaves the game seconds behind or growing."""

import random
import time

from harness.game import ABORT, LEVEL_PROMPT, MAIN_PROMPT, TRY
from harness.pty import PtyTerminal
from harness.waiting import expect

PAGER_TEXT = "INSTRUKTIES"
# Generous bounds: a 2-core machine under load passes them; the unbounded queue missed them by
# far (a wanted key took over 25 s, a 5 MB paste grew memory by 160 MB). The bench prints the
# figures themselves.
WANTED_KEY_SECONDS = 10.0
HELD_KEY_LAG_SECONDS = 4.0
MEMORY_GROWTH_KIB = 24 * 1024
RESEND_SECONDS = 0.25


def paste(size):
    """Text as a player might paste it into the main menu: words, spaces and line ends (no
    digit: those would be the menu's choices)."""
    chooser = random.Random(7)
    words = ["som", "raster", "getal", "de", "x", "puzzel", "\n", " ", "één"]
    text, length = [], 0
    while length < size:
        text.append(chooser.choice(words))
        length += len(text[-1]) + 1
    return " ".join(text).encode()[:size]


def press_until(game, key, text, timeout):
    """Sends `key` again and again (a full buffer drops it) until `text` shows; seconds taken."""
    seconds = game.press_until(key, text, timeout, RESEND_SECONDS)
    expect(seconds is not None, f"{key!r} did not act within {timeout} s")
    return seconds


FLOODS = [
    ("10 000 refused keys", b"x" * 10_000),
    ("100 000 NUL bytes", b"\0" * 100_000),
    ("a 2 MB paste", paste(2_000_000)),
]


def test_floods(binary):
    with PtyTerminal(binary) as game:
        game.wait_for(MAIN_PROMPT, 10)
        resident_before = game.memory_kib("VmRSS")
        for what, flood in FLOODS:
            game.send(flood)
            seconds = press_until(game, "2", PAGER_TEXT, WANTED_KEY_SECONDS)
            print(f"{what}: the wanted key acted {seconds:.2f} s after the flood")
            press_until(game, "\x1b", MAIN_PROMPT, WANTED_KEY_SECONDS)
        growth = game.memory_kib("VmHWM") - resident_before
        print(f"peak memory grew by {growth} KiB")
        expect(growth < MEMORY_GROWTH_KIB, f"memory grew by {growth} KiB in the floods")
        game.send("9")
        expect(game.wait_exit(10) == 0, "the program did not end on 9 after the floods")


def test_held_digit(binary, seconds=10.0, rate=30.0):
    with PtyTerminal(binary) as game:
        game.wait_for(MAIN_PROMPT, 10)
        game.send("1")
        game.wait_for(LEVEL_PROMPT)
        game.send("8")
        game.wait_for(TRY)
        started = time.monotonic()
        for k in range(int(seconds * rate)):
            time.sleep(max(0.0, started + k / rate - time.monotonic()))
            game.send("5")
        lag = press_until(game, "\x1b", ABORT, HELD_KEY_LAG_SECONDS)
        print(f"a digit held at {rate:.0f} Hz for {seconds:.0f} s: Esc acted {lag:.2f} s after")
        press_until(game, "j", MAIN_PROMPT, WANTED_KEY_SECONDS)
        game.send("9")
        expect(game.wait_exit(10) == 0, "the program did not end on 9 after the held key")
