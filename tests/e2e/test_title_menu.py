"""The title screen and main menu in a real terminal: layout, colours, refused keys, quitting."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, console_rows, expect, run_test, wait_rows  # noqa: E402


def check_title_screen(scr):
    """Every row as the in-memory console draws it: frame, block letters, credit line, menu."""
    for r, text in console_rows().items():
        expect(scr.row(r) == text, f"row {r}: {scr.row(r)!r}\n  want {text!r}")


def check_colours(scr):
    def colour(r, c):
        # A blank shows no foreground, so terminals may leave it as it was: compare the ink
        # only where there is some.
        cell = scr.cell(r, c)
        return (cell.fg if cell.ch != " " else want_fg, cell.bg)

    want_fg = 15

    for r, c in [(1, 1), (1, 79), (2, 4), (12, 2), (12, 76), (23, 40), (24, 1), (24, 79)]:
        expect(colour(r, c) == (15, 1), f"border at {r},{c}: {scr.cell(r, c)}")
    for r, c in [(3, 5), (12, 40), (15, 29), (20, 50), (22, 75), (5, 7)]:
        expect(colour(r, c) == (15, 4), f"interior at {r},{c}: {scr.cell(r, c)}")
    for c in (27, 28, 41, 52):
        expect(colour(24, c) == (15, 0), f"credit line at 24,{c}: {scr.cell(24, c)}")
    for r, c in [(25, 1), (25, 80), (1, 80), (12, 80)]:
        cell = scr.cell(r, c)
        expect(cell.ch == " " and cell.bg in (0, None), f"blank at {r},{c}: {cell}")


def main(binary):
    for term in ("tmux-256color", "screen"):
        with Session(binary, term=term) as s:
            scr = wait_rows(s, console_rows(), f"the title screen under {term}")
            check_title_screen(scr)
            check_colours(scr)
            expect(not scr.cursor[2], f"cursor visible under {term}")
            before = scr.text()
            s.type("x")
            s.key("F5", "Up", "Enter")
            s.type("3")
            scr = s.screen()
            expect(scr.text() == before, "a refused key changed the screen")
            s.type("9")
            status = s.wait_exit()
            expect(status == 0, f"exit status {status} under {term}")


if __name__ == "__main__":
    run_test(main)
