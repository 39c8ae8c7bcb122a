"""A player on one front end, and the in-memory console given the same keys: every screen the
front end shows is waited for as the console's after the keys pressed so far, every row in
characters and colours and the cursor where the console's is. Both clocks on the wall stand at
noon, so that games start from the same puzzles."""

from harness.game import CONGRATULATION, Board, game_console_screen, solve, targets
from harness.screen import shown_cursor, wait_console_screen
from harness.waiting import expect


class Player:
    def __init__(self, driver, arguments=(), glyphs=()):
        self.driver = driver
        self.keys = []
        driver.start(arguments, glyphs)

    def press(self, *keys, read=True):
        """Presses keys by the console's names, a lone character typed as itself; `read`: the
        program reads them when it waits (not so keys that a pause drains)."""
        for key in keys:
            if len(key) == 1:
                self.driver.type(key)
            else:
                self.driver.key(key)
        if read:
            self.keys += keys

    def want(self):
        """The console's screen after the keys pressed so far."""
        return game_console_screen(*self.keys)

    def see(self, what, timeout=None):
        """Waits for the console's screen after the keys so far; the front end's screen."""
        return wait_console_screen(self.driver, self.want(), what,
                                   timeout or self.driver.timeout, cursor=True)

    def wait_cursor(self, row, column, what):
        return self.driver.wait(lambda s: shown_cursor(s) == (row, column),
                                what=f"the cursor at {row},{column} {what}")

    def quit(self):
        """"9" in the main menu: the program ends with status 0."""
        self.press("9")
        status = self.driver.wait_exit()
        expect(status == 0, f"{self.driver.name}: exit status {status}")


def start_game(player, level):
    player.press("1")
    player.see("the level menu")
    player.press(str(level))
    return player.see(f"the board at level {level}")


def digit_at(screen, b, r, c):
    return screen.row(b.cell_row(r))[b.digit_column(c) - 1]


def check_blink(player, b, digit):
    """The cursor under the first digit blinks: off, then on again, while the program waits."""
    player.driver.wait(lambda s: shown_cursor(s) is None and digit_at(s, b, 1, 1) == digit,
                       what="the cursor to blink off")
    player.wait_cursor(b.cell_row(1), b.digit_column(1), "again")


def solve_game(player, level):
    """A game at `level` from the main menu, solved from the targets the front end shows, and
    back to the main menu."""
    b = Board(level)
    grid = solve(*targets(start_game(player, level), b))
    if level > 1:
        # Alt+F1, Alt+F9, Alt+F4 and Alt+F6 move like the arrows, wrapping round the square.
        for key, (r, c) in (("M-F1", (b.n, 1)), ("M-F9", (1, 1)), ("M-F4", (1, b.n)),
                            ("M-F6", (1, 1))):
            player.press(key, read=False)
            player.wait_cursor(b.cell_row(r), b.digit_column(c), f"after {key}")
    for r in range(1, b.n + 1):
        for c in range(1, b.n + 1):
            digit = str(grid[r - 1][c - 1])
            player.press(digit)
            if (r, c) == (b.n, b.n):
                break
            player.driver.wait(lambda s: digit_at(s, b, r, c) == digit,
                               what=f"{digit} in cell {r},{c}")
            if (r, c) == (1, 1) and player.driver.draws_cursor:
                check_blink(player, b, digit)
            player.press("Right")
        if r < b.n:
            player.press("Down")
    scr = player.see("the congratulation and the Esc prompt")
    expect(scr.row(24)[1:78] == CONGRATULATION, f"message bar: {scr.row(24)!r}")
    # Keys other than Esc are refused; Esc goes back to the title screen and the main menu.
    player.press("x", "Enter")
    player.see("the Esc prompt after refused keys")
    player.press("Esc")
    player.see("the main menu after the game")
