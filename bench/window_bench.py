"""Measures the game in its window under Xvfb and prints the figures.

Usage: window_bench.py PATH-TO-sommen-raster PATH-TO-sommen_pixel_table [--quick]
       [--desktop=WIDTHxHEIGHT] [--square-pixels]

Start to the first complete frame, CPU and wake-ups while waiting in the main menu (cursor
hidden) and on a board (cursor blinking), peak memory, and a key to its changed pixels. The
pixels are read straight from the X server (XGetImage of one pixel, in this process) and keys
sent with the XTEST extension, so no tool started per poll adds its own time. Nothing here
fails because of a figure.
"""

import ctypes
import statistics
import subprocess
import sys
import time

from harness.game import MAIN_PROMPT, MAIN_ROW, Board, start_game
from harness.pixels import PixelTable, monitor_place, place_page
from harness.window import WindowSession, Xvfb
import proc_stats
import report

DESKTOP = (1600, 1000)  # in square pixels the window opens at twice the page, 1440 x 800
OPENING_SHARE = 0.9
START_TIMEOUT = 10.0
KEY_TIMEOUT = 2.0
DIGIT_SPACING = 0.08
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class XPixels:
    """One connection to the X server: single pixels read back, keys pressed through XTEST."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.connection = self.x11.XOpenDisplay(display.encode())
        if not self.connection:
            raise RuntimeError(f"cannot open display {display}")
        self.root = self.x11.XDefaultRootWindow(self.connection)

    def pixel(self, x, y):
        """The screen's pixel at x, y as 0xRRGGBB, or None where nothing can be read yet."""
        image = self.x11.XGetImage(self.connection, self.root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            return None
        value = self.x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return value

    def press(self, key_name):
        code = self.x11.XKeysymToKeycode(self.connection, self.x11.XStringToKeysym(key_name.encode()))
        self.xtst.XTestFakeKeyEvent(self.connection, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.connection, code, 0, 0)
        self.x11.XFlush(self.connection)

    def close(self):
        self.x11.XCloseDisplay(self.connection)


def rgb(table, colour):
    r, g, b = table.palette[colour]
    return (r << 16) | (g << 8) | b


def ink_pixel(table, ch):
    """A pixel (x, y) inside the cell that the glyph of `ch` inks."""
    code = next(code for code, c in table.char_of.items() if c == ch)
    ink = table.ink_of[code]
    at = ink.index(1)
    return at % table.cell_width, at // table.cell_width


def page_area(table, width, height, square):
    """Where the page stands in a window of this size: left, top, width, height."""
    if square:
        scale, left, top = place_page(table, width, height)
        return left, top, table.width * scale, table.height * scale
    return monitor_place(width, height)


def screen_point(area, table, row, column, x, y):
    """The screen pixel in the middle of page pixel x, y of a cell."""
    left, top, width, height = area
    return (left + int(((column - 1) * table.cell_width + x + 0.5) * width / table.width),
            top + int(((row - 1) * table.cell_height + y + 0.5) * height / table.height))


def window_origin(xvfb, window):
    """Where the window's top-left pixel is on the screen."""
    out = xvfb.run("xdotool", "getwindowgeometry", "--shell", str(window)).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def measure_first_frame(binary, xvfb, table, x_pixels, runs, desktop, square, arguments):
    """Fork to the first frame: the title screen's red interior and the prompt's first letter
    seen on the screen where the window opens (centred on the desktop; without a window manager
    at the top left)."""
    if square:
        _, _, width, height = page_area(table, int(desktop[0] * OPENING_SHARE),
                                        int(desktop[1] * OPENING_SHARE), True)
    else:
        _, _, width, height = monitor_place(int(desktop[0] * OPENING_SHARE),
                                            int(desktop[1] * OPENING_SHARE))
    left, top = (desktop[0] - width) // 2, (desktop[1] - height) // 2
    area = page_area(table, width, height, square)
    area = (area[0] + left, area[1] + top, area[2], area[3])
    interior = screen_point(area, table, 12, 40, 4, 8)
    # The K's first pixel of ink: white, or in the 4:3 picture maybe white mixed with the red
    # beside it; red alone until the prompt is there.
    kx, ky = ink_pixel(table, "K")
    prompt = screen_point(area, table, 20, 30, kx, ky)
    red = rgb(table, 4)
    times, peaks = [], []
    for _ in range(runs):
        started = time.perf_counter()
        proc = subprocess.Popen([binary, *arguments], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=xvfb.env)
        seen = None
        while time.perf_counter() - started < START_TIMEOUT:
            if x_pixels.pixel(*interior) == red and x_pixels.pixel(*prompt) not in (red, 0):
                seen = time.perf_counter()
                break
        if seen is not None:
            times.append((seen - started) * 1000)
        peaks.append(proc_stats.memory_kib(proc.pid).get("VmHWM"))
        proc.kill()
        proc.wait()
    return times, peaks


def waiting(pid, seconds, label):
    window = proc_stats.CpuWindow(pid, seconds)
    report.figure(f"CPU while waiting, {label}", window.percent_of_core, "% of a core",
                  "under 0.1 %", lambda v: v < 0.1)
    # A blink is one wake-up for its time-out and one for the X server's answer to the drawing.
    report.figure(f"wake-ups per second, {label}", window.wakeups_per_second, "/s",
                  "0 with nothing blinking; 2 a blink (4.4 blinks/s) with the cursor")
    report.note(f"over {window.seconds:.1f} s: {window.cpu_ns / 1e6:.2f} ms CPU; threads: " +
                ", ".join(f"{name} {cpu / 1e6:.2f} ms/{switches} wake-ups"
                          for name, _, cpu, switches in window.per_thread))
    report.syscall_figures(proc_stats.SyscallCount(pid, seconds),
                           f"system calls per second, {label}")


def key_to_pixels(s, xvfb, table, x_pixels, presses, square):
    """Digits typed into the top-left cell of the 9 x 9 board, alternately 5 and 0 (which
    empties it), one every 80 ms: each from the key sent to the glyph's pixel changed on the
    screen (no longer black for the 5, black again for the 0)."""
    b = Board(8)
    left, top, width, height = window_origin(xvfb, s.window)
    area = page_area(table, width, height, square)
    area = (area[0] + left, area[1] + top, area[2], area[3])
    x, y = ink_pixel(table, "5")
    point = screen_point(area, table, b.cell_row(1), b.digit_column(1), x, y)
    paper = rgb(table, 0)
    times = []
    for i in range(presses):
        key, inked = ("5", True) if i % 2 == 0 else ("0", False)
        started = time.perf_counter()
        x_pixels.press(key)
        while time.perf_counter() - started < KEY_TIMEOUT:
            if (x_pixels.pixel(*point) != paper) == inked:
                times.append((time.perf_counter() - started) * 1000)
                break
        # A digit sounds two tones of half a clock tick: typing faster than they play would fill
        # the tone queue, and the game would then wait for room, as the PC did.
        time.sleep(DIGIT_SPACING)
    return times


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(arguments) != 2:
        sys.exit(__doc__.strip().splitlines()[2])
    binary, tool = arguments
    quick = "--quick" in sys.argv
    square = "--square-pixels" in sys.argv
    desktop = DESKTOP
    for a in sys.argv[1:]:
        if a.startswith("--desktop="):
            desktop = tuple(int(v) for v in a.split("=", 1)[1].split("x"))
    window_arguments = ("--window", "--square-pixels") if square else ("--window",)
    seconds = 3.0 if quick else 10.0
    runs = 5 if quick else 20
    table = PixelTable(tool)
    with Xvfb(*desktop) as xvfb:
        x_pixels = XPixels(xvfb.display)
        report.heading(f"The window (Xvfb, {desktop[0]} x {desktop[1]}, " +
                       ("square pixels)" if square else "the 4:3 picture)"))
        times, peaks = measure_first_frame(binary, xvfb, table, x_pixels, runs, desktop, square,
                                           window_arguments)
        report.figure("start to the first complete frame", statistics.median(times)
                      if times else None, "ms")
        if times:
            report.note(f"{report.summary(times)} ms; peak memory by then "
                        f"{statistics.median(p for p in peaks if p) / 1024:.1f} MiB")

        with WindowSession(binary, xvfb, table, arguments=window_arguments,
                           square_pixels=square) as s:
            report.note("the window: {} x {}, the page {} x {} at {}, {}".format(
                *s.geometry(), *page_area(table, *s.geometry(), square)[2:],
                *page_area(table, *s.geometry(), square)[:2]))
            s.wait_row(MAIN_ROW, MAIN_PROMPT) if square else time.sleep(1.0)
            waiting(s.proc.pid, seconds, "main menu (cursor hidden)")
            if square:
                start_game(s, 8)
            else:  # the 4:3 picture is not read back into cells: the keys, and time to draw
                time.sleep(0.5)
                s.type("1")
                time.sleep(0.5)
                s.type("8")
                time.sleep(1.0)
            waiting(s.proc.pid, seconds, "9 x 9 board (cursor blinking)")
            latencies = key_to_pixels(s, xvfb, table, x_pixels, 40 if quick else 200, square)
            report.figure("key to its changed pixels (XTEST key to XGetImage)",
                          statistics.median(latencies) if latencies else None, "ms",
                          "under 10 ms", lambda v: v < 10)
            if latencies:
                report.note(f"{report.summary(latencies)} ms")
            memory = proc_stats.memory_kib(s.proc.pid)
            report.figure("peak resident memory (VmHWM)", memory["VmHWM"] / 1024, "MiB")
            report.note(", ".join(f"{key} {value / 1024:.1f} MiB"
                                  for key, value in memory.items()))
        x_pixels.close()


if __name__ == "__main__":
    main()
