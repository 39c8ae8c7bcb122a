"""The abort dialog in a real terminal: Esc asks, refused keys change nothing, N gives the
game back exactly, J ends it and the main menu comes back."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import expect, run_test, Session  # noqa: E402
from test_game_play import MAIN_PROMPT, Board, on_cell, start_game, targets  # noqa: E402

BOX = ["╔════════════════════════╗",
       "║                        ║",
       "║  Spel afbreken? (J/N)  ║",
       "║                        ║",
       "╚════════════════════════╝"]


def box_shown(scr):
    return all(scr.row(11 + k)[26:52] == line for k, line in enumerate(BOX))


def cells_of(scr):
    return [[scr.cell(r, c) for c in range(1, 81)] for r in range(1, 26)]


def main(binary):
    with Session(binary) as s:
        scr = start_game(s, 3)
        b = Board(3)
        rows, _, _ = targets(scr, b)
        # A digit in cell (2, 3), then the cursor left there.
        s.key("Down", "Right", "Right")
        s.wait(on_cell(b, 2, 3), what="the cursor on cell 2,3")
        s.type("7")
        before = s.wait(lambda scr: scr.row(b.cell_row(2))[b.digit_column(3) - 1] == "7"
                        and scr.cursor[2], what="the 7 in cell 2,3")
        expect(before.row(b.cell_row(2))[b.running_column() - 1:b.running_column() + 1] == " 7",
               f"row total: {before.row(b.cell_row(2))!r}")

        for answer in ("n", "N"):
            s.key("Escape")
            scr = s.wait(box_shown, what="the abort box")
            expect(not scr.cursor[2], "cursor visible in the dialog")
            for k in range(5):
                cell = scr.cell(11 + k, 40)
                expect((cell.fg, cell.bg) == (15, 4), f"box colour: {cell}")
            s.key("Escape", "F1", "Up")  # refused: the box stays
            s.type("x5")
            s.type(answer)
            after = s.wait(lambda scr: not box_shown(scr) and scr.cursor[2], what="the game back")
            expect(after.cursor == before.cursor, f"cursor {after.cursor}, was {before.cursor}")
            old, new = cells_of(before), cells_of(after)
            for r in range(25):
                for c in range(80):
                    if (r, c) == (24, 78):
                        continue
                    expect(old[r][c] == new[r][c],
                           f"cell {r + 1},{c + 1}: {new[r][c]}, was {old[r][c]}")

        # The next digit goes into the same cell: the row total follows.
        s.type("3")
        s.wait(lambda scr: scr.row(b.cell_row(2))[b.digit_column(3) - 1] == "3"
               and scr.row(b.cell_row(2))[b.running_column() - 1:b.running_column() + 1] == " 3",
               what="3 replacing 7 in cell 2,3")

        s.key("Escape")
        s.wait(box_shown, what="the abort box")
        s.type("j")
        s.wait_row(20, MAIN_PROMPT)
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"exit status {status}")
        expect(rows[1] is not None, "row targets were read")


if __name__ == "__main__":
    run_test(main)
