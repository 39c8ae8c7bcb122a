"""The title screen and the main menu, refused keys, the level menu and Esc back, "9"."""

from harness.screen import expect_console_screen, shown_cursor
from harness.waiting import expect
from scenario import Player

# Screens read in a row, more than one blink of a cursor apart.
CURSOR_READS = 8


def test_title_screen_and_menus(driver):
    player = Player(driver)
    player.see("the title screen")
    title = player.want()
    for _ in range(CURSOR_READS):
        expect(shown_cursor(driver.screen()) is None, "a cursor on the title screen")
    player.press("x", "F5", "Up", "Enter", "3")
    want = player.want()
    expect(want.rows == title.rows and want.colours == title.colours,
           "refused keys changed the console's title screen")
    expect_console_screen(driver.screen(), want, "the title screen after refused keys")
    player.press("1")
    player.see("the level menu")
    player.press("Esc")
    player.see("the title screen after the level menu")
    player.quit()
