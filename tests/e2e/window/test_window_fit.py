"""The window's 4:3 picture at 1366 x 768 and 1920 x 1080, without a window manager and under
openbox: it opens at the largest 4:3 size within 90 % of the desktop; the page fills the largest
4:3 rectangle of the window, centred, after Alt+Enter (full screen under openbox) and after a
resize too; and every cell's colours, sampled where the page is of one colour around the sample,
are exactly those of the same screens drawn in square pixels."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.pixels import monitor_place, page_image  # noqa: E402
from harness.screen import COLUMNS, ROWS  # noqa: E402
from harness.waiting import expect, wait_until  # noqa: E402
from harness.window import WindowSession, Xvfb, run_window_test  # noqa: E402
from test_window_full_screen import start_window_manager  # noqa: E402


DESKTOPS = ((1366, 768), (1920, 1080))
RESIZED = (1000, 600)
CHECK_TIMEOUT = 10.0
OPENING_SHARE = 0.9


def opening_size(width, height):
    _, _, w, h = monitor_place(int(width * OPENING_SHARE), int(height * OPENING_SHARE))
    return w, h


def samples(table, image):
    """For every cell and every colour in it: the page pixel of that colour nearest the cell's
    middle whose eight neighbours have its colour too (there the 4:3 picture must show the colour
    exactly, whatever the mixing at edges). (x, y, colour) each."""
    cw, ch = table.cell_width, table.cell_height
    found = []
    for r in range(ROWS):
        for c in range(COLUMNS):
            best = {}
            for y in range(r * ch, (r + 1) * ch):
                for x in range(c * cw, (c + 1) * cw):
                    colour = image[y][x]
                    if colour == 255 or not (0 < x < table.width - 1 and 0 < y < table.height - 1):
                        continue
                    if any(image[y + dy][x + dx] != colour
                           for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                        continue
                    d = (x - c * cw - (cw - 1) / 2) ** 2 + (y - r * ch - (ch - 1) / 2) ** 2
                    if colour not in best or d < best[colour][0]:
                        best[colour] = (d, x, y)
            found.extend((x, y, colour) for colour, (_, x, y) in best.items())
    return found


def extent(pixel_rows, width, height, is_dark):
    """The first and last column and row that hold anything but black."""
    left, right, top, bottom = width, -1, height, -1
    for y in range(height):
        row = pixel_rows[y]
        xs = [x for x in range(width) if not is_dark(row, x)]
        if xs:
            left, right = min(left, xs[0]), max(right, xs[-1])
            top, bottom = min(top, y), y
    return left, right, top, bottom


def page_problems(table, shot, reference, points):
    """What is wrong with the window's picture against the page in square pixels."""
    x0, y0, w, h = monitor_place(shot.width, shot.height)
    rows = shot.rgb_rows()
    problems = []
    for x, y, colour in points:
        ox = x0 + int((x + 0.5) * w / table.width)
        oy = y0 + int((y + 0.5) * h / table.height)
        got = tuple(rows[oy][ox * 3:ox * 3 + 3])
        if got != table.palette[colour]:
            problems.append(f"cell {y // table.cell_height + 1},{x // table.cell_width + 1}: "
                            f"page pixel {x},{y} at {ox},{oy} is {got}, not "
                            f"{table.palette[colour]}")
    if problems:
        return problems
    # The rectangle itself: the first and last pixels that are not black, on the page and in the
    # window, give the page's position and size; its shape follows.
    black = table.palette[0]
    pl, pr, pt, pb = extent(reference, table.width, table.height, lambda row, x: row[x] == 0)
    wl, wr, wt, wb = extent(rows, shot.width, shot.height,
                            lambda row, x: tuple(row[x * 3:x * 3 + 3]) == black)
    width = (wr + 1 - wl) * table.width / (pr + 1 - pl)
    height = (wb + 1 - wt) * table.height / (pb + 1 - pt)
    left = wl - pl * width / table.width
    top = wt - pt * height / table.height
    for name, got, want in (("left", left, x0), ("top", top, y0), ("width", width, w),
                            ("height", height, h)):
        if abs(got - want) > 1.5:
            problems.append(f"the page's {name} is {got:.1f}, not {want}")
    if abs(width / height - 4 / 3) * height > 1.5:
        problems.append(f"the page is {width:.1f} x {height:.1f}, not 4:3 within a pixel")
    return problems


def wait_geometry(s, size, what):
    wait_until(lambda: s.geometry() == size, CHECK_TIMEOUT, what, 0.05,
               lambda: f"the window is {s.geometry()}")


def expect_page(s, table, reference, points, what):
    last = {}

    def whole():
        last["shot"] = s.screenshot()
        last["problems"] = page_problems(table, last["shot"], reference, points)
        return not last["problems"]

    wait_until(whole, CHECK_TIMEOUT, what, 0.1, lambda: (
        f"{last['shot'].width} x {last['shot'].height}: {len(last['problems'])} problems:\n" +
        "\n".join(last["problems"][:20])))
    return last["shot"]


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


def main(binary, table):
    menu, level = references(binary, table)
    for desktop in DESKTOPS:
        for window_manager in (False, True):
            run_on(binary, table, desktop, window_manager, menu, level)


if __name__ == "__main__":
    run_window_test(main)
