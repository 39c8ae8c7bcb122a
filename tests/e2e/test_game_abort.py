"""The abort dialog in a real terminal: Esc asks, refused keys change nothing, N gives the
game back exactly, J ends it and the main menu comes back; each screen the in-memory console's
after the same keys, every cell (the wall clock frozen at noon, as the console's time of day)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.clock import frozen_clock  # noqa: E402
from harness.game import (Board, game_console_screen, game_screen, on_cell,  # noqa: E402
                          quit_game, start_game, targets)
from harness.screen import wait_console_screen  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.waiting import expect, run_test  # noqa: E402

ABORT = "Spel afbreken? (J/N)"


def box_shown(scr):
    return ABORT in scr.row(13)


def main(binary):
    with Session(binary, env=frozen_clock()) as s:
        start_game(s, 3)
        b = Board(3)
        keys = ["1", "3"]
        # A digit in cell (2, 3), then the cursor left there.
        s.key("Down", "Right", "Right")
        s.wait(on_cell(b, 2, 3), what="the cursor on cell 2,3")
        s.type("7")
        keys += ["Down", "Right", "Right", "7"]
        before = game_screen(s, keys, "the 7 in cell 2,3")
        rows, _, _ = targets(before, b)
        expect(before.row(b.cell_row(2))[b.running_column() - 1:b.running_column() + 1] == " 7",
               f"row total: {before.row(b.cell_row(2))!r}")

        for answer in ("n", "N"):
            s.key("Escape")
            game_screen(s, keys + ["Esc"], "the abort box")
            s.key("Escape", "F1", "Up")  # refused: the box stays
            s.type("x5")
            refused = ["Esc", "Esc", "F1", "Up", "x", "5"]
            game_screen(s, keys + refused, "the box after refused keys")
            s.type(answer)
            keys += refused + [answer]
            # Every cell waited for, not only the question's row: the terminal may be read while
            # the box is still being wiped (its cursor already shows before the cells are drawn).
            after = game_screen(s, keys, f"the game back after {answer}")
            expect(not box_shown(after) and after.cursor == before.cursor,
                   f"cursor {after.cursor}, was {before.cursor}")
            for r in range(1, 26):
                for c in range(1, 81):
                    if (r, c) == (25, 79):
                        continue
                    expect(before.cell(r, c) == after.cell(r, c),
                           f"cell {r},{c}: {after.cell(r, c)}, was {before.cell(r, c)}")

        # The next digit goes into the same cell: the row total follows.
        s.type("3")
        keys.append("3")
        scr = game_screen(s, keys, "3 replacing 7 in cell 2,3")
        expect(scr.row(b.cell_row(2))[b.digit_column(3) - 1] == "3" and
               scr.row(b.cell_row(2))[b.running_column() - 1:b.running_column() + 1] == " 3",
               f"3 replacing 7 in cell 2,3: {scr.row(b.cell_row(2))!r}")

        s.key("Escape")
        s.wait(box_shown, what="the abort box")
        s.type("j")
        wait_console_screen(s, game_console_screen(*keys, "Esc", "j"), "the main menu after J")
        quit_game(s)
        expect(rows[1] is not None, "row targets were read")


if __name__ == "__main__":
    run_test(main)
