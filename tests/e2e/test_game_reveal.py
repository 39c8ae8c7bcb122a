"""F1 at the largest level in a real terminal: 81 digits revealed one by one, summing to the
targets on the screen, then the Esc prompt and back to the main menu."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import expect, run_test, Session  # noqa: E402
from test_game_play import MAIN_PROMPT, Board, start_game, targets  # noqa: E402


def digits(scr, b):
    return [[scr.row(b.cell_row(r))[b.digit_column(c) - 1] for c in range(1, b.n + 1)]
            for r in range(1, b.n + 1)]


def main(binary):
    with Session(binary) as s:
        scr = start_game(s, 8)
        b = Board(8)
        expect(scr.row(7)[67] == "8", f"level box: {scr.row(7)!r}")
        rows, columns, diagonal = targets(scr, b)
        s.type("5")  # a digit of the player's, wiped by the reveal
        s.wait(lambda scr: scr.row(2)[9] == "5", what="the player's 5")
        s.key("F1")
        partly = s.wait(lambda scr: "Dit is een mogelijke oplossing" in scr.row(24)
                        and scr.row(2)[9] != " ", what="the reveal to begin")
        shown = sum(d != " " for row in digits(partly, b) for d in row)
        expect(shown < 81, "all 81 digits at once: not one by one")
        s.key("Escape")  # typed during the reveal: drained, does not end the game
        scr = s.wait(lambda scr: "ESCAPE" in scr.row(19), timeout=40, what="the Esc prompt")
        grid = [[int(d) for d in row] for row in digits(scr, b)]
        expect(all(1 <= d <= 9 for row in grid for d in row), f"digits {grid}")
        expect([sum(row) for row in grid] == rows, f"row sums against {rows}")
        expect([sum(col) for col in zip(*grid)] == columns, f"column sums against {columns}")
        expect(sum(grid[k][k] for k in range(9)) == diagonal, "diagonal sum")
        for r in range(1, 10):
            c = b.running_column()
            expect(scr.row(b.cell_row(r))[c - 1:c + 1] == "  ", "running row totals wiped")
        expect(scr.row(b.running_row())[7:50].strip() == "", "running column totals wiped")
        expect(targets(scr, b) == (rows, columns, diagonal), "the targets stay")
        expect("[F1]" not in scr.text(), "key help replaced")
        s.key("Escape")
        s.wait_row(20, MAIN_PROMPT)
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"exit status {status}")


if __name__ == "__main__":
    run_test(main)
