"""Glyphs typed as text into the window: those whose code page 437 code is a control code ("←" is
Esc's 27, "♪" Enter's 13, "◘" 8, "○" 9) and those the code page lacks ("€", an emoji) are keys
the screen refuses, each with one click (recorded by SDL's disk audio driver), and never act as
a control key: the level menu stays as it was."""

import array
import ctypes
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.waiting import expect, wait_until  # noqa: E402
from harness.window import WindowSession, Xvfb, run_window_test  # noqa: E402

# Typed with AltGr on the German layout: "←" on Z, "€" on E (xdotool finds the key and its level).
GERMAN = [("←", "leftarrow"), ("€", "EuroSign")]
# No layout has these: each is given a key of its own.
BOUND = ["♪", "◘", "○", "😀"]
GLYPHS = [glyph for glyph, _ in GERMAN] + BOUND
RATE = 48000  # the speaker asks for it, and SDL's disk driver takes what it is asked
CLICK_FRAMES = 2 * 65536 * RATE / 1193182  # 2 ticks of the PC's clock
# Silence longer than this separates two clicks (a square wave has no zero samples).
GAP_FRAMES = RATE // 100


def bind_glyphs(display, glyphs):
    """Puts each glyph on a key of its own, for good: a keyboard layout that types it. (xdotool's
    own stand-in key for a glyph the layout lacks is taken back before the program reads it.)
    The names of the keys, for xdotool."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_int)]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_int)]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    expect(connection, f"cannot open display {display}")
    low, high = ctypes.c_int(), ctypes.c_int()
    x11.XDisplayKeycodes(connection, ctypes.byref(low), ctypes.byref(high))
    per_key = ctypes.c_int()
    count = high.value - low.value + 1
    table = x11.XGetKeyboardMapping(connection, low.value, count, ctypes.byref(per_key))
    free = [low.value + k for k in range(count)
            if not any(table[k * per_key.value + i] for i in range(per_key.value))]
    x11.XFree(table)
    expect(len(free) >= len(glyphs), "no free key codes")
    names = []
    for keycode, glyph in zip(free, glyphs):
        keysym = (ctypes.c_ulong * 1)(0x1000000 + ord(glyph))  # a Unicode keysym
        x11.XChangeKeyboardMapping(connection, keycode, 1, keysym, 1)
        names.append(f"U{ord(glyph):04X}")
    x11.XSync(connection, 0)
    x11.XCloseDisplay(connection)
    return names


def clicks(path):
    """The lengths of the runs of sound recorded so far that have ended (silence followed)."""
    samples = array.array("f")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[:len(data) - len(data) % samples.itemsize])
    runs, start, end = [], None, 0
    for i, sample in enumerate(samples):
        if sample != 0.0:
            if start is None:
                start = i
            end = i + 1
        elif start is not None and i - end >= GAP_FRAMES:
            runs.append(end - start)
            start = None
    return runs


def wait_click(path, count, what, timeout=10.0):
    """Waits until `count` clicks have been recorded whole."""
    return wait_until(lambda: len(clicks(path)) >= count and clicks(path), timeout,
                      f"{count} clicks for {what}", 0.05,
                      lambda: f"{len(clicks(path))} recorded")


def main(binary, table):
    with tempfile.TemporaryDirectory() as folder:
        sound = os.path.join(folder, "sound.f32")
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": sound}
        with Xvfb() as xvfb:
            layout = xvfb.run("setxkbmap", "de")
            expect(layout.returncode == 0, f"setxkbmap de: {layout.stderr}")
            keys = [key for _, key in GERMAN] + bind_glyphs(xvfb.display, BOUND)
            play(WindowSession(binary, xvfb, table, env=env), sound, keys)
        expect(len(clicks(sound)) == len(GLYPHS), f"clicks: {clicks(sound)}")


def play(w, sound, keys):
    with w:
        w.wait_row(MAIN_ROW, MAIN_PROMPT)
        w.type("1")
        level_menu = w.wait_row(21, LEVEL_PROMPT)
        for n, (glyph, key) in enumerate(zip(GLYPHS, keys), start=1):
            w.xvfb.run("xdotool", "key", "--delay", "0", key)
            runs = wait_click(sound, n, glyph)
            expect(len(runs) == n, f"{glyph}: {len(runs) - n + 1} clicks")
            expect(abs(runs[-1] - CLICK_FRAMES) < RATE / 200,
                   f"{glyph}: {runs[-1]} samples of sound, a click has {CLICK_FRAMES:.0f}")
            # The level menu as it was, cell by cell: no Esc left it, no Enter took a level.
            screen = w.screen()
            expect(screen.cells == level_menu.cells,
                   f"after {glyph} the window shows:\n{screen}")
        # Esc itself still leaves the menu, and 9 ends the program (the German layout has 9
        # where the US one has it).
        w.key("Escape")
        w.wait_row(MAIN_ROW, MAIN_PROMPT)
        w.type("9")
        expect(w.wait_exit(10) == 0, "the program did not end on 9")
        expect(w.stderr() == b"", f"on stderr: {w.stderr()!r}")


if __name__ == "__main__":
    run_window_test(main)
