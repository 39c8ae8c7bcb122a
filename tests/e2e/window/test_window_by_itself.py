"""Started with no terminal and a display, the game opens its window by itself; keys reach it
in another keyboard layout (AZERTY: digits with Shift, letters where that layout has them).
(Full screen is left untested: Xvfb has no window manager to grant it.)"""

from harness.game import ABORT, LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW, Board, quit_game
from harness.screen import console_screen, expect_console_screen
from harness.waiting import expect
from harness.window import WindowSession, Xvfb




def test_window_by_itself(binary, table):
    with Xvfb() as xvfb:
        # No --window: standard input and output are not a terminal, DISPLAY is set.
        with WindowSession(binary, xvfb, table, arguments=()) as s:
            expect_console_screen(s.wait_row(MAIN_ROW, MAIN_PROMPT), console_screen(),
                                  "the title screen")

            layout = xvfb.run("setxkbmap", "-layout", "fr")
            expect(layout.returncode == 0, f"setxkbmap: {layout.stderr}")
            s.type("1")  # Shift and the & key on AZERTY
            s.wait_row(21, LEVEL_PROMPT)
            s.type("2")
            b = Board(2)
            s.wait(lambda scr: scr.cursor == (b.cell_row(1), b.digit_column(1), True),
                   what="the board with the cursor on it")
            s.type("7")
            s.wait(lambda scr: scr.row(b.cell_row(1))[b.digit_column(1) - 1] == "7",
                   what="the 7 typed on AZERTY")
            s.key("Escape")
            s.wait(lambda scr: ABORT in scr.text(), what="the abort box")
            s.type("n")
            s.wait(lambda scr: ABORT not in scr.text() and scr.cursor[2], what="the game after N")
            s.key("Escape")
            s.wait(lambda scr: ABORT in scr.text(), what="the abort box again")

            s.type("j")
            s.wait_row(MAIN_ROW, MAIN_PROMPT)
            quit_game(s)
            expect(s.stderr() == b"", f"stderr: {s.stderr()!r}")
