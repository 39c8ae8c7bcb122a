"""Whole games: the level menu, the board, digits read off the targets the front end shows, the
congratulation, the Esc prompt and back to the main menu; a second game in the same session
moved about with Alt+F1, F4, F6 and F9."""

from scenario import Player, solve_game


def test_solved_games(driver):
    player = Player(driver)
    player.see("the title screen")
    solve_game(player, 1)
    # The console plays the whole session again, the first game too.
    solve_game(player, 2)
    player.quit()
