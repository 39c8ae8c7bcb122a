"""F1 at the largest level in a real terminal: 81 digits revealed one by one, summing to the
targets on the screen, then the Esc prompt and back to the main menu; the screens the in-memory
console's after the same keys, every cell (the wall clock frozen at noon, as the console's time
of day): the same puzzle, the same solution."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.clock import frozen_clock  # noqa: E402
from harness.game import (Board, game_console_screen, game_screen, quit_game,  # noqa: E402
                          start_game, targets)
from harness.screen import wait_console_screen  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.waiting import expect, run_test  # noqa: E402


def digits(scr, b):
    return [[scr.row(b.cell_row(r))[b.digit_column(c) - 1] for c in range(1, b.n + 1)]
            for r in range(1, b.n + 1)]


def main(binary):
    with Session(binary, env=frozen_clock()) as s:
        start_game(s, 8)
        b = Board(8)
        keys = ["1", "8"]
        scr = game_screen(s, keys, "the board at level 8")
        rows, columns, diagonal = targets(scr, b)
        s.type("5")  # a digit of the player's, wiped by the reveal
        keys.append("5")
        game_screen(s, keys, "the player's 5")
        s.key("F1")
        partly = s.wait(lambda scr: "Dit is een mogelijke oplossing" in scr.row(24)
                        and scr.row(2)[9] != " ", what="the reveal to begin")
        shown = sum(d != " " for row in digits(partly, b) for d in row)
        expect(shown < 81, "all 81 digits at once: not one by one")
        s.key("Escape")  # typed during the reveal: drained, does not end the game
        scr = game_screen(s, keys + ["F1"], "the solution and the Esc prompt", timeout=40)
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
        s.key("Escape")
        wait_console_screen(s, game_console_screen(*keys, "F1", "Esc"),
                            "the main menu after the reveal")
        quit_game(s)


if __name__ == "__main__":
    run_test(main)
