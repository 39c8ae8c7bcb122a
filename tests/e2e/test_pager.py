"""The instructions pager in a real terminal: all three pages, PgUp/PgDn, Esc back to the menu."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, console_rows, expect, run_test, wait_rows  # noqa: E402


def expected_rows(page):
    """The whole screen of one page, rows 1 to 25, as the in-memory console draws it."""
    return console_rows("2", *["PgDn"] * (page - 1))


def wait_page(s, page):
    return wait_rows(s, expected_rows(page), f"page {page}")


def check_colours(scr):
    # A blank shows no ink, so only the background of blanks is compared.
    def expect_colour(r, c, fg, bg, what):
        cell = scr.cell(r, c)
        ok = cell.bg == bg and (cell.ch == " " or cell.fg == fg)
        expect(ok, f"{what} at {r},{c}: {cell}, want {fg} on {bg}")

    for c in (5, 6, 17, 40, 75):
        expect_colour(3, c, 15, 7, "header")
        expect_colour(22, c, 15, 7, "footer")
    for r, c in [(4, 5), (6, 6), (6, 20), (12, 40), (19, 10), (21, 75)]:
        expect_colour(r, c, 15, 4, "page area")
    for r, c in [(1, 1), (2, 4), (3, 4), (12, 76), (22, 79), (24, 40)]:
        expect_colour(r, c, 15, 1, "border")
    expect(not scr.cursor[2], "the cursor is visible on the instructions screen")


def check_monochrome(scr):
    # Without colours, the heading bars (black on light grey) show in reverse video and the
    # page area (bright white on black) in bold, as on a monochrome display.
    coloured = {(c.fg, c.bg) for row in scr.cells for c in row} - {(None, None)}
    expect(not coloured, f"colours on a monochrome display: {coloured}")
    for c in (5, 6, 40, 75):
        for r in (3, 22):
            cell = scr.cell(r, c)
            expect(cell.reverse and not cell.bold, f"heading bar at {r},{c}: {cell}")
    for r, c in [(6, 6), (6, 20), (19, 10)]:
        cell = scr.cell(r, c)
        expect(cell.bold and not cell.reverse, f"page area at {r},{c}: {cell}")


def wait_main_menu(s):
    return s.wait(lambda scr: "Kies een mogelijkheid" in scr.row(20) and
                  "2. Instrukties" in scr.row(16) and "INSTRUKTIES" not in scr.row(3),
                  what="the title screen with the main menu")


def main(binary):
    with Session(binary) as s:
        wait_main_menu(s)
        s.type("2")
        check_colours(wait_page(s, 1))

        s.key("NPage")
        check_colours(wait_page(s, 2))
        s.key("NPage")
        check_colours(wait_page(s, 3))

        # PgDn on the last page is refused; the PgUp after it must land on page 2, which it
        # would not if the refused key had wrapped round to page 1.
        s.key("NPage", "PPage")
        wait_page(s, 2)
        s.key("PPage")
        wait_page(s, 1)
        s.key("PPage", "NPage")
        wait_page(s, 2)
        # Other keys are refused on every page, then PgDn still pages on.
        s.type("x5 ")
        s.key("Up", "F5", "Enter", "NPage")
        wait_page(s, 3)

        s.key("Escape")
        wait_main_menu(s)

        # The pager always opens on page 1, although it was left on page 3.
        s.type("2")
        wait_page(s, 1)
        s.key("NPage")
        wait_page(s, 2)
        s.key("Escape")
        wait_main_menu(s)
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"exit status {status}")

    with Session(binary, env={"NO_COLOR": "1"}) as s:
        wait_main_menu(s)
        s.type("2")
        check_monochrome(wait_page(s, 1))
        s.key("NPage")
        check_monochrome(wait_page(s, 2))
        s.key("Escape")
        wait_main_menu(s)


if __name__ == "__main__":
    run_test(main)
