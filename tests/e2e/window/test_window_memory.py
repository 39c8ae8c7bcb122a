"""The window's memory stays bounded as it grows and is given back when it shrinks: resized from
1920 x 1080 to 12000 x 9000 and back to 1200 x 900, in square pixels and in the 4:3 picture,
the game holds no more than twice what it held at 1920 x 1080, beside the window's own
framebuffer at its largest (SDL's, width x height x 4 bytes, which the X server shows); and
the page is still whole and right after, read back cell by cell against the console's screen
(square pixels) or sampled against it (the 4:3 picture)."""

from harness.pixels import page_image, samples
from harness.screen import console_screen, wait_console_screen
from harness.waiting import expect, wait_until
from harness.window import RESIZE_TIMEOUT, WindowSession, Xvfb, expect_page

SCREEN = (2000, 1200)  # room for the whole window at 1920 x 1080, for its screenshots
FULL_HD = (1920, 1080)
LARGE = (12000, 9000)  # X lets a window be larger than its screen
SMALL = (1200, 900)
BYTES_A_PIXEL = 4
KIB = 1024
# Making and filling a framebuffer of some 400 MiB can take a while on a busy machine.


def memory_kib(pid):
    """VmRSS (resident now) and VmHWM (its peak), in KiB."""
    with open(f"/proc/{pid}/status") as f:
        fields = dict(line.split(":", 1) for line in f if ":" in line)
    return {key: int(fields[key].split()[0]) for key in ("VmRSS", "VmHWM")}


def framebuffer_kib(size):
    return size[0] * size[1] * BYTES_A_PIXEL // KIB


def grown_and_shrunk(s, xvfb, label, page_shown):
    """Resizes the window to 1920 x 1080, LARGE and SMALL, `page_shown(what)` waiting at each
    size the screen can show for the page whole; fails where the memory exceeds the bound."""
    pid = s.proc.pid
    xvfb.run("xdotool", "windowmove", str(s.window), "0", "0")
    s.resize(FULL_HD)
    page_shown(f"{label}: the page at 1920 x 1080")
    bound = 2 * memory_kib(pid)["VmRSS"]
    s.resize(LARGE)
    # The framebuffer is made and filled (black around the page) just before the page is drawn
    # on it, in the same frame: once the peak holds it, that frame is drawn before the next
    # resize is taken.
    largest = framebuffer_kib(LARGE)
    wait_until(lambda: memory_kib(pid)["VmHWM"] >= largest, RESIZE_TIMEOUT,
               f"{label}: the framebuffer at {LARGE}", 0.05,
               lambda: f"the peak is {memory_kib(pid)['VmHWM']} KiB")
    s.resize(SMALL)
    page_shown(f"{label}: the page back at 1200 x 900")
    memory = memory_kib(pid)
    expect(memory["VmHWM"] - largest <= bound,
           f"{label}: at {LARGE} the game held {memory['VmHWM'] - largest} KiB beside the "
           f"framebuffer's {largest}, more than twice the {bound // 2} KiB it held at "
           f"1920 x 1080")
    expect(memory["VmRSS"] <= bound,
           f"{label}: back at 1200 x 900 the game holds {memory['VmRSS']} KiB, more than twice "
           f"the {bound // 2} KiB it held at 1920 x 1080")


def test_window_memory(binary, table):
    title, level = console_screen(), console_screen("1")
    with Xvfb(*SCREEN) as xvfb:
        with WindowSession(binary, xvfb, table) as s:
            grown_and_shrunk(s, xvfb, "square pixels",
                             lambda what: wait_console_screen(s, title, what))
            menu = page_image(table, s.screenshot())
            s.type("1")
            wait_console_screen(s, level, "square pixels: the level menu after the resizes")
            expect(s.stderr() == b"", f"square pixels: stderr {s.stderr()!r}")
        points = samples(table, menu)
        with WindowSession(binary, xvfb, table, square_pixels=False) as s:
            grown_and_shrunk(s, xvfb, "the 4:3 picture",
                             lambda what: expect_page(s, table, menu, points, what))
            expect(s.stderr() == b"", f"the 4:3 picture: stderr {s.stderr()!r}")
