"""The game's board as a player sees it, on any screen that offers row(), cell() and cursor:
where the cells, targets and totals stand, the targets read off, a filling that meets them, and
the keys that start a game and fill it in; a game's screens compared with the in-memory
console's, the program's wall clock and the console's time of day standing still at noon."""

from harness.clock import NOON
from harness.screen import console_screen, wait_console_screen
from harness.waiting import expect

# Where the main menu's prompt, the level menu's and the message bar stand.
MAIN_ROW = 20
LEVEL_ROW = 21
MESSAGE_ROW = 24


# The game's own texts, read from the in-memory console's screens (the screens tool) the first
# time a test asks for one, so that each is written once, in the game's source:
#   MAIN_PROMPT     the main menu's prompt          LEVEL_PROMPT    the level menu's
#   TRY             the board's message, without its dots
#   ABORT           the abort box's question
#   CONGRATULATION  the message bar's inside (columns 2 to 78) once a game is solved
def _framed(row):
    """A row's text inside the frame and the shading around it."""
    return row.strip(" ░║")


def _abort():
    return next(_framed(_framed(row).split("║")[1]) for row in
                game_console_screen("1", "1", "Esc").rows if "(J/N)" in row)


def _congratulation():
    scr = game_console_screen("1", "1")
    grid = solve(*targets(scr, Board(1)))
    return game_console_screen("1", "1", *filling_keys(grid)).row(MESSAGE_ROW)[1:78]


_TEXTS = {
    "MAIN_PROMPT": lambda: _framed(console_screen().row(MAIN_ROW)),
    "LEVEL_PROMPT": lambda: _framed(console_screen("1").row(LEVEL_ROW)),
    "TRY": lambda: _framed(game_console_screen("1", "1").row(MESSAGE_ROW)).rstrip("."),
    "ABORT": _abort,
    "CONGRATULATION": _congratulation,
}


def text(name):
    """One of the texts above, read once."""
    if name not in globals():
        globals()[name] = _TEXTS[name]()
    return globals()[name]


def __getattr__(name):
    # `from harness.game import MAIN_PROMPT` comes here, not the module's own code.
    if name not in _TEXTS:
        raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
    return text(name)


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


def filling_keys(grid, skip_last=True):
    """The keys that type `grid` in from the top-left cell, row by row: a digit and Right (which
    wraps round), then Down after each row; the last digit alone."""
    keys = []
    n = len(grid)
    for r in range(n):
        for c in range(n):
            keys.append(str(grid[r][c]))
            if skip_last and (r, c) == (n - 1, n - 1):
                return keys
            keys.append("Right")
        keys.append("Down")
    return keys


def to_level_menu(s):
    """From the main menu to the level menu."""
    s.wait_row(MAIN_ROW, text("MAIN_PROMPT"))
    s.type("1")
    return s.wait_row(LEVEL_ROW, text("LEVEL_PROMPT"))


def start_game(s, level):
    to_level_menu(s)
    s.type(str(level))
    return s.wait_row(MESSAGE_ROW, text("TRY") + ".........")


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


def game_console_screen(*keys):
    """The console's screen after `keys`, its time of day standing still at noon as the wall
    clock of a program run under harness.clock.frozen_clock() does: the same puzzles."""
    return console_screen(*keys, time_of_day=NOON)


def game_screen(s, keys, what, timeout=10.0):
    """Waits for the console's screen after `keys`, every cell and the cursor, on `s` (run with
    its clock frozen), and returns it."""
    return wait_console_screen(s, game_console_screen(*keys), what, timeout, cursor=True)


def play_to_congratulation(s, level, before=()):
    """A game at `level` from the main menu, solved, and back to the main menu; `before`: the
    keys the program has read since it started, so that the console plays the same session
    (its clock runs on through the earlier games' pauses and tunes). Returns the keys read."""
    start_game(s, level)
    b = Board(level)
    keys = [*before, "1", str(level)]
    scr = game_screen(s, keys, f"the board at level {level}")
    rows, columns, diagonal = targets(scr, b)
    expect(None not in rows + columns + [diagonal], f"targets {rows} {columns} {diagonal}")
    grid = solve(rows, columns, diagonal)
    if level > 1:
        # Alt+F1, Alt+F4, Alt+F6 and Alt+F9 move like the arrows, wrapping round the square.
        for key, cell in (("M-F1", (b.n, 1)), ("M-F9", (1, 1)), ("M-F4", (1, b.n)),
                          ("M-F6", (1, 1))):
            s.key(key)
            s.wait(on_cell(b, *cell), what=f"{key} to move the cursor to cell {cell}")
    fill(s, b, grid, skip_last=True)
    # The console solves the same puzzle with the same keys.
    keys += filling_keys(grid)
    scr = game_screen(s, keys, "the congratulation and the Esc prompt")
    expect(scr.row(24)[1:78] == text("CONGRATULATION"), f"message bar: {scr.row(24)!r}")
    for r in range(1, b.n + 1):
        expect(scr.row(b.cell_row(r))[b.digit_column(r) - 1] == str(grid[r - 1][r - 1]),
               "the player's digits stay")
    # Keys other than Esc are refused; Esc goes back to the title screen and the main menu.
    s.type("x")
    s.key("Enter")
    s.key("Escape")
    keys += ["x", "Enter", "Esc"]
    wait_console_screen(s, game_console_screen(*keys), "the main menu again")
    return keys


def quit_game(s, what="the program"):
    """"9" in the main menu: the program ends with status 0."""
    s.type("9")
    status = s.wait_exit()
    expect(status == 0, f"{what}: exit status {status}")
