"""Whole games in a real terminal: main menu, level menu, board, digits read off the targets,
the congratulation, the Esc prompt and back to the main menu."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, expect, run_test  # noqa: E402

WHITE, RED, BLACK, GREY, GREEN = 15, 4, 0, 7, 10
MAIN_PROMPT = "Kies een mogelijkheid"
LEVEL_PROMPT = "Kies het moeilijkheidsniveau"
CONGRATULATION = ("║  GEFELICITEERD! U heeft een goede oplossing gevonden.........             ║")


class Board:
    """The positions of one level's square, as the game screen places them."""

    def __init__(self, level):
        self.n = level + 1
        self.top = 9 - level
        self.left = 24 - 2 * level

    def cell_row(self, r):
        return self.top + 2 * r - 1

    def digit_column(self, c):
        return self.left + 4 * c - 2

    def target_column(self):
        return self.left + 4 * self.n + 2

    def running_column(self):
        return self.left + 4 * self.n + 5

    def target_row(self):
        return self.top + 2 * self.n + 1

    def running_row(self):
        return self.top + 2 * self.n + 2


def number_at(scr, row, column):
    text = scr.row(row)[column - 1:column + 1].strip()
    return int(text) if text else None


def targets(scr, b):
    """Row targets, column targets and the diagonal target as shown on the grey strip."""
    rows = [number_at(scr, b.cell_row(r), b.target_column()) for r in range(1, b.n + 1)]
    columns = [number_at(scr, b.target_row(), b.digit_column(c) - 1) for c in range(1, b.n + 1)]
    return rows, columns, number_at(scr, b.target_row(), b.target_column())


def solve(rows, columns, diagonal):
    """Digits 1 to 9 whose row, column and diagonal sums are the targets (backtracking)."""
    n = len(rows)
    grid = [[0] * n for _ in range(n)]
    column_sums = [0] * n

    def place(k, row_sum, diagonal_sum):
        if k == n * n:
            return column_sums == columns and diagonal_sum == diagonal
        r, c = divmod(k, n)
        left_in_row = n - c - 1
        left_in_column = n - r - 1
        for d in range(1, 10):
            s = row_sum + d
            if not (s + left_in_row <= rows[r] <= s + 9 * left_in_row):
                continue
            cs = column_sums[c] + d
            if not (cs + left_in_column <= columns[c] <= cs + 9 * left_in_column):
                continue
            ds = diagonal_sum + (d if r == c else 0)
            if ds > diagonal:
                continue
            grid[r][c] = d
            column_sums[c] = cs
            if place(k + 1, 0 if c == n - 1 else s, ds):
                return True
            column_sums[c] -= d
        return False

    expect(place(0, 0, 0), f"no filling for targets {rows} {columns} {diagonal}")
    return grid


def start_game(s, level):
    s.wait_row(20, MAIN_PROMPT)
    s.type("1")
    s.wait_row(21, LEVEL_PROMPT)
    s.type(str(level))
    return s.wait_row(24, "Probeer een mogelijke oplossing te vinden.........")


def on_cell(b, r, c):
    return lambda scr: scr.cursor == (b.cell_row(r), b.digit_column(c), True)


def fill(s, b, grid, skip_last=False):
    """Types the digits row by row with the arrow keys, waiting for each to show."""
    for r in range(1, b.n + 1):
        for c in range(1, b.n + 1):
            s.wait(on_cell(b, r, c), what=f"the cursor on cell {r},{c}")
            digit = str(grid[r - 1][c - 1])
            s.type(digit)
            if skip_last and (r, c) == (b.n, b.n):
                return
            s.wait(lambda scr: scr.row(b.cell_row(r))[b.digit_column(c) - 1] == digit,
                   what=f"digit {digit} in cell {r},{c}")
            s.key("Right")
        s.wait(on_cell(b, r, 1), what=f"the cursor back on cell {r},1")
        s.key("Down")


def check_level_one_board(scr):
    b = Board(1)
    expect(scr.row(8)[21:30] == "╔═══╤═══╗", f"row 8: {scr.row(8)!r}")
    expect(scr.row(9)[21:30] == "║   │   ║", f"row 9: {scr.row(9)!r}")
    expect(scr.row(10)[21:30] == "╟───┼───╢", f"row 10: {scr.row(10)!r}")
    expect(scr.row(11)[21:30] == "║   │   ║", f"row 11: {scr.row(11)!r}")
    expect(scr.row(12)[21:30] == "╚═══╧═══╝", f"row 12: {scr.row(12)!r}")
    for r, c in [(8, 22), (10, 26), (12, 30)]:
        cell = scr.cell(r, c)
        expect((cell.fg, cell.bg) == (GREEN, BLACK), f"frame at {r},{c}: {cell}")
    for r in range(8, 14):
        for c in (32, 33):
            expect(scr.cell(r, c).bg == GREY, f"strip at {r},{c}: {scr.cell(r, c)}")
    for c in range(22, 34):
        expect(scr.cell(13, c).bg == GREY, f"strip at 13,{c}: {scr.cell(13, c)}")
    for r, c in [(9, 35), (11, 35), (14, 23), (14, 27), (14, 35)]:
        expect(scr.row(r)[c - 1:c + 1] == " 0", f"running total at {r},{c}: {scr.row(r)!r}")
        cell = scr.cell(r, c + 1)
        expect((cell.fg, cell.bg) == (RED, BLACK), f"running total colour at {r},{c}: {cell}")
    expect(scr.row(7)[67] == "1", f"level box: {scr.row(7)!r}")
    expect(scr.cursor == (9, 24, True), f"cursor {scr.cursor}")
    rows, columns, diagonal = targets(scr, b)
    expect(None not in rows + columns + [diagonal], f"targets {rows} {columns} {diagonal}")


def play_to_congratulation(s, level):
    scr = start_game(s, level)
    b = Board(level)
    if level == 1:
        check_level_one_board(scr)
    grid = solve(*targets(scr, b))
    if level > 1:
        # Alt+F1, Alt+F4, Alt+F6 and Alt+F9 move like the arrows, wrapping round the square.
        for key, cell in (("M-F1", (b.n, 1)), ("M-F9", (1, 1)), ("M-F4", (1, b.n)), ("M-F6", (1, 1))):
            s.key(key)
            s.wait(on_cell(b, *cell), what=f"{key} to move the cursor to cell {cell}")
    fill(s, b, grid, skip_last=True)
    scr = s.wait(lambda scr: "Druk" in scr.row(17) and "ESCAPE" in scr.row(19), timeout=10,
                 what="the Esc prompt")
    expect(scr.row(24)[1:78] == CONGRATULATION, f"message bar: {scr.row(24)!r}")
    expect(not scr.cursor[2], "cursor visible at the Esc prompt")
    for r in range(1, b.n + 1):
        c = b.running_column() + 1
        expect(scr.cell(b.cell_row(r), c).fg == WHITE, f"row total {r}: {scr.cell(b.cell_row(r), c)}")
        c = b.digit_column(r)
        expect(scr.cell(b.running_row(), c).fg == WHITE, f"column total {r}")
        expect(scr.row(b.cell_row(r))[b.digit_column(r) - 1] == str(grid[r - 1][r - 1]),
               "the player's digits stay")
    # Keys other than Esc are refused; Esc goes back to the title screen and the main menu.
    s.type("x")
    s.key("Enter")
    s.key("Escape")
    s.wait_row(20, MAIN_PROMPT)


def main(binary):
    with Session(binary) as s:
        play_to_congratulation(s, 1)
        play_to_congratulation(s, 2)
        s.wait_row(15, "1. Sommen-raster spelen")
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"exit status {status}")


if __name__ == "__main__":
    run_test(main)
