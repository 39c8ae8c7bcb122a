"""Clicks and the wheel in the window, sent through XTEST (xdotool): a click on a menu line
chooses it, on a level starts that game, on a cell of the square puts the cursor there, on the
panel's "[Esc] = Afbreken" and the box's "J" answer as those keys; in the instructions the wheel
and a click on a half turn the page and the footer's "[Esc] Hoofdmenu" goes back. Read back in
square pixels; then once more in the 4:3 picture at 1366 x 768, where a click on the menu's
instructions line must open the instructions, whose cells are sampled as in the fit test."""

from harness.game import ABORT, LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW, Board
from harness.pixels import monitor_place, page_image, place_page, samples
from harness.screen import COLUMNS, ROWS
from harness.waiting import expect
from harness.window import WindowSession, Xvfb, expect_page


HEADER = "INSTRUKTIES SOMMEN-RASTER"
WHEEL_UP, WHEEL_DOWN = 4, 5


def point(s, row, column, button=1):
    """Clicks (or turns the wheel) at the middle of the cell, where the window shows it."""
    width, height = s.geometry()
    if s.square:
        scale, left, top = place_page(s.table, width, height)
        w, h = s.table.width * scale, s.table.height * scale
    else:
        left, top, w, h = monitor_place(width, height)
    x = left + int((column - 0.5) * w / COLUMNS)
    y = top + int((row - 0.5) * h / ROWS)
    s.xvfb.run("xdotool", "mousemove", "--window", str(s.window), str(x), str(y),
               "click", str(button))


def page_number(scr):
    """The instruction page shown, told by its text."""
    return "\n".join(scr.row(r) for r in range(4, 22))


def square_session(binary, table):
    with Xvfb() as xvfb, WindowSession(binary, xvfb, table) as s:
        s.square = True
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        point(s, 15, 35)  # "1. Sommen-raster spelen"
        s.wait_row(21, LEVEL_PROMPT)
        point(s, 13, 38)  # "2. Niveau 2"
        b = Board(2)
        scr = s.wait(lambda scr: scr.cursor[2], what="the board at level 2")
        expect(scr.cursor[:2] == (b.cell_row(1), b.digit_column(1)), f"cursor {scr.cursor}")
        # A cell of the square, at one side of its digit: the cursor goes there.
        point(s, b.cell_row(2), b.digit_column(3) + 1)
        s.wait(lambda scr: scr.cursor[:2] == (b.cell_row(2), b.digit_column(3)),
               what="the cursor on cell 2, 3")
        s.type("7")
        s.wait(lambda scr: scr.cell(b.cell_row(2), b.digit_column(3)).ch == "7",
               what="the 7 in cell 2, 3")
        point(s, 19, 62)  # the panel's "[Esc] = Afbreken"
        scr = s.wait(lambda scr: any(ABORT in scr.row(r) for r in range(1, ROWS + 1)),
                     what="the abort box")
        row = next(r for r in range(1, ROWS + 1) if ABORT in scr.row(r))
        point(s, row, scr.row(row).index("(J/N)") + 2)  # the "J"
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        point(s, 16, 30)  # "2. Instrukties"
        first = page_number(s.wait_row(3, HEADER))
        point(s, 10, 40, WHEEL_DOWN)
        second = page_number(s.wait(lambda scr: page_number(scr) != first, what="page 2"))
        point(s, 10, 70)  # the right half
        s.wait(lambda scr: page_number(scr) not in (first, second), what="page 3")
        point(s, 12, 10)  # the left half
        s.wait(lambda scr: page_number(scr) == second, what="page 2 again")
        point(s, 10, 40, WHEEL_UP)
        s.wait(lambda scr: page_number(scr) == first, what="page 1 again")
        point(s, 22, 10)  # the footer's "[Esc] Hoofdmenu"
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        menu = page_image(table, s.screenshot())
        menu = (menu, samples(table, menu))
        point(s, 16, 30)
        s.wait_row(3, HEADER)
        pager = page_image(table, s.screenshot())
        expect(s.stderr() == b"", f"stderr {s.stderr()!r}")
    return menu, pager


def monitor_session(binary, table, menu, pager):
    with Xvfb(1366, 768) as xvfb, WindowSession(binary, xvfb, table,
                                                square_pixels=False) as s:
        s.square = False
        # The title screen's prompt first, at its middle: a click there does nothing.
        expect_page(s, table, *menu, "the main menu in 4:3")
        point(s, 20, 40)
        point(s, 16, 30)  # "2. Instrukties", in the 4:3 picture
        expect_page(s, table, pager, samples(table, pager), "the instructions after a click")


def test_window_pointing(binary, table):
    menu, pager = square_session(binary, table)
    monitor_session(binary, table, menu, pager)
