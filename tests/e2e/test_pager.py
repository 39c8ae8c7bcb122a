"""The instructions pager in a real terminal: all three pages, PgUp/PgDn, Esc back to the menu."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.game import MAIN_PROMPT, MAIN_ROW, quit_game  # noqa: E402
from harness.screen import console_screen, wait_console_screen  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.waiting import expect, run_test  # noqa: E402


def wait_page(s, page):
    """The whole screen of one page, characters and colours, as the in-memory console draws it."""
    scr = wait_console_screen(s, console_screen("2", *["PgDn"] * (page - 1)), f"page {page}")
    expect(not scr.cursor[2], "the cursor is visible on the instructions screen")
    return scr


def wait_rows(s, page):
    """Without colours only the characters can be the console's."""
    want = console_screen("2", *["PgDn"] * (page - 1))
    return s.wait(lambda scr: all(scr.row(r) == want.row(r) for r in range(1, 26)),
                  what=f"page {page}'s rows")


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
    return s.wait(lambda scr: MAIN_PROMPT in scr.row(MAIN_ROW) and
                  "2. Instrukties" in scr.row(16) and "INSTRUKTIES" not in scr.row(3),
                  what="the title screen with the main menu")


def main(binary):
    with Session(binary) as s:
        wait_main_menu(s)
        s.type("2")
        wait_page(s, 1)

        s.key("NPage")
        wait_page(s, 2)
        s.key("NPage")
        wait_page(s, 3)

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
        quit_game(s)

    with Session(binary, env={"NO_COLOR": "1"}) as s:
        wait_main_menu(s)
        s.type("2")
        check_monochrome(wait_rows(s, 1))
        s.key("NPage")
        check_monochrome(wait_rows(s, 2))
        s.key("Escape")
        wait_main_menu(s)


if __name__ == "__main__":
    run_test(main)
