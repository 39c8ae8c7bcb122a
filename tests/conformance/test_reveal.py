"""F1: the solution revealed digit by digit over the player's own, meeting the targets, an Esc
typed meanwhile drained; then the Esc prompt and back to the main menu."""

from harness.game import Board, targets
from harness.waiting import expect
from scenario import Player, digit_at, start_game

LEVEL = 3
SOLUTION = "Dit is een mogelijke oplossing"
# The reveal at level 3 takes some seconds: a pause, then one for each of its 16 digits, time
# enough to read the screen while it goes on.
REVEAL_TIMEOUT = 30.0


def digits_shown(screen, b):
    return sum(digit_at(screen, b, r, c) != " " for r in range(1, b.n + 1)
               for c in range(1, b.n + 1))


def test_reveal(driver):
    player = Player(driver)
    player.see("the title screen")
    b = Board(LEVEL)
    rows, columns, diagonal = targets(start_game(player, LEVEL), b)
    player.press("5")  # a digit of the player's, wiped by the reveal
    player.see("the player's 5")
    player.press("F1")
    # More digits than the player's one: the reveal's own.
    partly = driver.wait(lambda s: SOLUTION in s.row(24) and digits_shown(s, b) > 1,
                         REVEAL_TIMEOUT, "the reveal to begin")
    expect(digits_shown(partly, b) < b.n * b.n, "every digit at once: not one by one")
    player.press("Esc", read=False)  # typed during the reveal: drained, the game goes on
    scr = player.see("the solution and the Esc prompt", REVEAL_TIMEOUT)
    grid = [[int(digit_at(scr, b, r, c)) for c in range(1, b.n + 1)] for r in range(1, b.n + 1)]
    expect([sum(row) for row in grid] == rows, f"{grid} against the row targets {rows}")
    expect([sum(col) for col in zip(*grid)] == columns, f"{grid} against {columns}")
    expect(sum(grid[k][k] for k in range(b.n)) == diagonal, f"{grid} against {diagonal}")
    player.press("Esc")
    player.see("the main menu after the reveal")
    player.quit()
