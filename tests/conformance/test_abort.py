"""The abort dialog: Esc asks, the keys it refuses change nothing, N (either case) gives the game
back exactly, the next digit goes into the same cell, J (either case) ends the game."""

from harness.game import Board
from harness.waiting import expect
from scenario import Player, start_game


def same_console_screens(a, b):
    return a.rows == b.rows and a.colours == b.colours and a.cursor == b.cursor


def test_abort_dialog(driver):
    player = Player(driver)
    player.see("the title screen")
    start_game(player, 3)
    b = Board(3)
    # A digit in cell (2, 3), the cursor left there.
    player.press("Down", "Right", "Right")
    player.wait_cursor(b.cell_row(2), b.digit_column(3), "on cell 2,3")
    player.press("7")
    player.see("the 7 in cell 2,3")
    game = player.want()
    for answer in ("n", "N"):
        player.press("Esc")
        player.see("the abort box")
        player.press("Esc", "F1", "Up", "x", "5")
        player.see("the box after refused keys")
        player.press(answer)
        # Every cell waited for, not only the question's row: a terminal may be read while the
        # box is still being wiped.
        player.see(f"the game back after {answer}")
        expect(same_console_screens(player.want(), game), f"the game after {answer} differs")
    player.press("3")
    player.see("3 replacing 7 in cell 2,3")
    player.press("Esc")
    player.see("the abort box again")
    player.press("j")
    player.see("the main menu after j")
    # The largest board, then the box over it.
    start_game(player, 8)
    player.press("Esc")
    player.see("the abort box at level 8")
    player.press("J")
    player.see("the main menu after J")
    player.quit()
