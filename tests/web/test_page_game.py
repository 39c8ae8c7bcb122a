"""Whole games on the web page: a game solved from the targets on the canvas, F1's reveal, the
abort dialog, "9" and the end notice, and starting again by a key and by a touch."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.browser import Page, run_page_test  # noqa: E402
from harness.game import (CONGRATULATION, MAIN_PROMPT, MAIN_ROW, Board, solve,  # noqa: E402
                          start_game, targets)
from harness.waiting import expect, wait_for  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

WHITE, BLACK = 15, 0
BOX_LINE = "║  Spel afbreken? (J/N)  ║"
NOTICE = "document.getElementById('einde')"


def digit_at(screen, b, r, c):
    return screen.row(b.cell_row(r))[b.digit_column(c) - 1]


def wait_cursor(page, b, r, c):
    # The cursor blinks: it is read while it is on.
    return page.wait_screen(f"the cursor on cell {r},{c}",
                            lambda s: s.cursor == (b.cell_row(r), b.digit_column(c)))


def check_blink(page, b, digit):
    """The cursor under the digit blinks: off, then on again, while the program waits."""
    page.wait_screen("the cursor to blink off", lambda s: s.cursor is None and
                     digit_at(s, b, 1, 1) == digit)
    wait_cursor(page, b, 1, 1)


def solve_a_game(page, level, screenshot):
    screen = start_game(page, level)
    b = Board(level)
    grid = solve(*targets(screen, b))
    for r in range(1, b.n + 1):
        for c in range(1, b.n + 1):
            wait_cursor(page, b, r, c)
            digit = str(grid[r - 1][c - 1])
            page.type(digit)
            if (r, c) == (b.n, b.n):
                break
            page.wait_screen(f"{digit} in cell {r},{c}", lambda s: digit_at(s, b, r, c) == digit)
            if (r, c) == (1, 1):
                check_blink(page, b, digit)
                if screenshot:
                    page.screenshot(screenshot)
            page.type("Right")
        else:
            wait_cursor(page, b, r, 1)
            page.type("Down")
    screen = page.wait_screen("the Esc prompt", lambda s: "ESCAPE" in s.row(19))
    expect(screen.row(24)[1:78] == CONGRATULATION, f"message bar: {screen.row(24)!r}")
    expect(screen.cursor is None, "cursor at the Esc prompt")
    for r in range(1, b.n + 1):
        expect(screen.colour(b.cell_row(r), b.running_column() + 1)[0] == WHITE, f"row total {r}")
    page.type("Esc")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)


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


def end_and_start_again(page, start):
    page.type("9")
    screen = page.wait_screen("the screen cleared to light grey on black", lambda s: all(
        row == " " * 80 for row in s.rows) and all(c == "00" * 80 for c in s.colours))
    expect(screen.cursor is None, "cursor on the cleared screen")
    wait_for("the end notice", lambda: page.evaluate(f"!{NOTICE}.hidden"))
    text = page.evaluate(f"{NOTICE}.innerText")
    expect("beëindigd" in text and "opnieuw" in text, f"notice: {text!r}")
    start()
    want = page.expected()
    page.wait_screen("the title screen again", lambda s: not s.differences(want))
    expect(page.evaluate(f"{NOTICE}.hidden"), "the end notice stays")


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
