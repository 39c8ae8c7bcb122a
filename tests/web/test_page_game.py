"""Whole games on the web page: a game solved from the targets on the canvas, F1's reveal, the
abort dialog, "9" and the end notice, and starting again by a key and by a touch."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.browser import (Page, digit_at, end_and_start_again, run_page_test,  # noqa: E402
                             solve_a_game)
from harness.game import MAIN_PROMPT, MAIN_ROW, Board, start_game, targets  # noqa: E402
from harness.waiting import expect  # noqa: E402

BOX_LINE = "║  Spel afbreken? (J/N)  ║"


def reveal(page):
    screen = start_game(page, 2)
    b = Board(2)
    rows, columns, diagonal = targets(screen, b)
    page.type("F1")
    screen = page.wait_screen("the Esc prompt after F1", lambda s: "ESCAPE" in s.row(19))
    expect("Dit is een mogelijke oplossing" in screen.row(24), f"row 24: {screen.row(24)!r}")
    grid = [[int(digit_at(screen, b, r, c)) for c in range(1, b.n + 1)]
            for r in range(1, b.n + 1)]
    expect([sum(row) for row in grid] == rows, f"{grid} against row targets {rows}")
    expect([sum(col) for col in zip(*grid)] == columns, f"{grid} against {columns}")
    expect(sum(grid[k][k] for k in range(b.n)) == diagonal, f"{grid} against {diagonal}")
    page.type("Esc")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)


def abort(page):
    start_game(page, 3)
    page.type("Esc")
    before = page.wait_row(13, BOX_LINE)
    page.type("x")  # refused: the box stays
    page.type("n")
    page.wait_screen("the game back", lambda s: BOX_LINE not in s.row(13))
    page.type("Esc")
    after = page.wait_row(13, BOX_LINE)
    expect(after.rows == before.rows, "the box drawn again differs")
    page.type("j")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)


def main(site, screens):
    with Page(site, screens) as page:
        page.open()
        solve_a_game(page, 1, os.environ.get("SOMMEN_WEB_SCREENSHOT"))
        solve_a_game(page, 2, None)
        reveal(page)
        abort(page)
        end_and_start_again(page, lambda: page.type("Space"))
        end_and_start_again(page, lambda: page.click(100, 100))
        page.wait_row(MAIN_ROW, MAIN_PROMPT)


if __name__ == "__main__":
    run_page_test(main)
