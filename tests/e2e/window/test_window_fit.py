"""The window's 4:3 picture at 1366 x 768 and 1920 x 1080, without a window manager and under
openbox: it opens at the largest 4:3 size within 90 % of the desktop; the page fills the largest
4:3 rectangle of the window, centred, after Alt+Enter (full screen under openbox) and after a
resize too; and every cell's colours, sampled where the page is of one colour around the sample,
are exactly those of the same screens drawn in square pixels. In square pixels the page shows at
the largest whole factor that fits, after a resize too, every cell the in-memory console's."""

from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW
from harness.pixels import monitor_place, page_image, samples
from harness.screen import console_screen, expect_console_screen
from harness.waiting import expect, wait_until
from harness.window import WindowSession, Xvfb, expect_page, start_window_manager


DESKTOPS = ((1366, 768), (1920, 1080))
RESIZED = (1000, 600)
CHECK_TIMEOUT = 10.0
OPENING_SHARE = 0.9


def opening_size(width, height):
    _, _, w, h = monitor_place(int(width * OPENING_SHARE), int(height * OPENING_SHARE))
    return w, h


def wait_geometry(s, size, what):
    wait_until(lambda: s.geometry() == size, CHECK_TIMEOUT, what, 0.05,
               lambda: f"the window is {s.geometry()}")


def references(binary, table):
    """The main menu and the level menu in square pixels: page images and their samples."""
    with Xvfb() as xvfb, WindowSession(binary, xvfb, table) as s:
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        menu = page_image(table, s.screenshot())
        s.type("1")
        s.wait_row(21, LEVEL_PROMPT)
        level = page_image(table, s.screenshot())
    return (menu, samples(table, menu)), (level, samples(table, level))


def run_on(binary, table, desktop, window_manager, menu, level):
    label = f"{desktop[0]} x {desktop[1]}" + (" under openbox" if window_manager else "")
    with Xvfb(*desktop) as xvfb:
        wm = start_window_manager(xvfb) if window_manager else None
        try:
            with WindowSession(binary, xvfb, table, square_pixels=False) as s:
                expect_page(s, table, *menu, f"{label}: the main menu")
                opened = s.geometry()
                expect(opened == opening_size(*desktop),
                       f"{label}: the window opened at {opened}, not {opening_size(*desktop)}")
                s.type("1")
                expect_page(s, table, *level, f"{label}: the level menu")
                s.key("Escape")
                expect_page(s, table, *menu, f"{label}: the main menu again")
                s.key("M-Enter")
                if window_manager:
                    wait_geometry(s, desktop, f"{label}: full screen at {desktop}")
                expect_page(s, table, *menu, f"{label}: the main menu after Alt+Enter")
                s.type("1")
                expect_page(s, table, *level, f"{label}: the level menu full screen")
                s.key("Escape")
                s.key("M-Enter")
                wait_geometry(s, opened, f"{label}: after Alt+Enter twice, {opened} again")
                expect_page(s, table, *menu, f"{label}: the main menu after Alt+Enter twice")
                xvfb.run("xdotool", "windowsize", str(s.window), *map(str, RESIZED))
                wait_geometry(s, RESIZED, f"{label}: resized to {RESIZED}")
                expect_page(s, table, *menu, f"{label}: the main menu resized")
                expect(s.stderr() == b"", f"{label}: stderr {s.stderr()!r}")
        finally:
            if wm is not None:
                wm.terminate()
                wm.wait()


def square_pixels(binary, table):
    with Xvfb(1600, 1000) as xvfb, WindowSession(binary, xvfb, table) as s:
        scr = s.wait_row(MAIN_ROW, MAIN_PROMPT)
        expect_console_screen(scr, console_screen(), "the title screen")
        # The page at the largest whole factor in 90 % of the 1600 x 1000 desktop: twice.
        expect(s.geometry() == (1440, 800), f"window size {s.geometry()}")
        # Resized, the page shows at the factor that fits, centred on black.
        xvfb.run("xdotool", "windowsize", "--sync", str(s.window), "1000", "700")
        scr = s.wait(lambda scr: MAIN_PROMPT in scr.row(MAIN_ROW), what="the page after a resize")
        expect(s.geometry() == (1000, 700), f"resized to {s.geometry()}")
        expect_console_screen(scr, console_screen(), "the title screen resized")
        s.type("9")
        expect(s.wait_exit() == 0, "exit status after the resize")
        expect(s.stderr() == b"", f"stderr: {s.stderr()!r}")


def test_window_fit(binary, table):
    square_pixels(binary, table)
    menu, level = references(binary, table)
    for desktop in DESKTOPS:
        for window_manager in (False, True):
            run_on(binary, table, desktop, window_manager, menu, level)
