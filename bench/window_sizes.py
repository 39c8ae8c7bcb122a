"""Measures what the window costs by its size under Xvfb, and prints it.

Usage: window_sizes.py PATH-TO-sommen-raster PATH-TO-sommen_pixel_table [--largest=SIZE]

The game's resident memory (VmRSS, and the peak VmHWM) as the window opens on a desktop of
1600 x 1000, resized to 1920 x 1080, to the largest size (16000 x 16000 unless told; X lets a
window be larger than its screen) and back to 1200 x 900, in the 4:3 picture and in square
pixels; then on an 8K desktop (7680 x 4320 under openbox): as the window opens and in full
screen. The window's own framebuffer (width x height x 4 bytes, SDL's, shared with the X
server) is printed beside each figure, for what is the game's own is the rest. And the game's
CPU time for a whole frame (the window hidden and shown again, which draws it all) at
1200 x 900, 1920 x 1080 and 7680 x 4320. Nothing here fails because of a figure.
"""

import sys
import time

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.pixels import PixelTable
from harness.waiting import wait_until
from harness.window import RESIZE_TIMEOUT, WindowSession, Xvfb, start_window_manager
import proc_stats
import report

LARGEST = (16000, 16000)
DESKTOP = (1600, 1000)  # the 4:3 picture opens at 1200 x 900 here
DESKTOP_8K = (7680, 4320)
SMALL = (1200, 900)
FULL_HD = (1920, 1080)
FRAME_SIZES = (SMALL, FULL_HD, DESKTOP_8K)
FRAMES = 20
# Long enough after the geometry is right for the whole picture to be drawn at the new size.
SETTLE = 1.5
BYTES_A_PIXEL = 4
MIB = 1024 * 1024


def resize(s, size):
    s.resize(size)
    time.sleep(SETTLE)


def memory_figure(s, label, size):
    memory = proc_stats.memory_kib(s.proc.pid)
    framebuffer = size[0] * size[1] * BYTES_A_PIXEL / MIB
    report.figure(f"{label}: VmRSS", memory["VmRSS"] / 1024, "MiB",
                  note=f"VmHWM {memory['VmHWM'] / 1024:.1f} MiB; the window's framebuffer "
                       f"{framebuffer:.1f} MiB, the rest {memory['VmRSS'] / 1024 - framebuffer:.1f}"
                       " MiB")


def session(binary, xvfb, table, square):
    arguments = ("--window", "--square-pixels") if square else ("--window",)
    s = WindowSession(binary, xvfb, table, arguments=arguments, square_pixels=square)
    if square:
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
    else:
        time.sleep(SETTLE)
    return s


def cpu_ns(pid):
    return sum(cpu for _, cpu, _ in proc_stats.threads(pid).values())


def whole_frames(s, xvfb, size):
    """The game's CPU time for a whole frame at `size`, in ms: the window hidden and shown
    again FRAMES times, each showing drawing it all."""
    resize(s, size)
    before = cpu_ns(s.proc.pid)
    for _ in range(FRAMES):
        xvfb.run("xdotool", "windowunmap", "--sync", str(s.window))
        xvfb.run("xdotool", "windowmap", "--sync", str(s.window))
    time.sleep(SETTLE)
    report.figure(f"CPU for a whole frame at {size[0]} x {size[1]}",
                  (cpu_ns(s.proc.pid) - before) / FRAMES / 1e6, "ms",
                  note=f"over {FRAMES} times hidden and shown")


def resized(binary, table, largest, square):
    with Xvfb(*DESKTOP) as xvfb, session(binary, xvfb, table, square) as s:
        memory_figure(s, "opened", s.x_size())
        for label, size in (("1920 x 1080", FULL_HD), (f"{largest[0]} x {largest[1]}", largest),
                            ("back at 1200 x 900", SMALL)):
            resize(s, size)
            memory_figure(s, label, size)


def desktop_8k(binary, table, square):
    with Xvfb(*DESKTOP_8K) as xvfb:
        wm = start_window_manager(xvfb)
        try:
            with session(binary, xvfb, table, square) as s:
                memory_figure(s, "opened", s.x_size())
                s.key("M-Enter")
                wait_until(lambda: s.x_size() == DESKTOP_8K, RESIZE_TIMEOUT,
                           "full screen", 0.1)
                time.sleep(SETTLE)
                memory_figure(s, "full screen", DESKTOP_8K)
        finally:
            wm.terminate()
            wm.wait()


def frames(binary, table, square):
    with Xvfb(*DESKTOP_8K) as xvfb, session(binary, xvfb, table, square) as s:
        for size in FRAME_SIZES:
            whole_frames(s, xvfb, size)


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(arguments) != 2:
        sys.exit(__doc__.strip().splitlines()[2])
    binary, tool = arguments
    largest = LARGEST
    for a in sys.argv[1:]:
        if a.startswith("--largest="):
            largest = tuple(int(v) for v in a.split("=", 1)[1].split("x"))
    table = PixelTable(tool)
    for square in (False, True):
        kind = "square pixels" if square else "the 4:3 picture"
        report.heading(f"The window's memory, opened on {DESKTOP[0]} x {DESKTOP[1]} and resized "
                       f"({kind})")
        resized(binary, table, largest, square)
        report.heading(f"The window's memory on an 8K desktop, {DESKTOP_8K[0]} x {DESKTOP_8K[1]}, "
                       f"under openbox ({kind})")
        desktop_8k(binary, table, square)
        report.heading(f"The window's whole frames ({kind})")
        frames(binary, table, square)


if __name__ == "__main__":
    main()
