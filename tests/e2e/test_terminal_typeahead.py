"""An Esc typed ahead is drained like any other key, though the terminal still holds it back."""

import os
import sys
import time

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import expect, run_test  # noqa: E402
from pty_terminal import PtyTerminal  # noqa: E402

MENU_TEXT = "Kies een mogelijkheid"
LEVEL_TEXT = "Kies het moeilijkheidsniveau"
BOARD_TEXT = "Probeer een mogelijke oplossing"
ABORT_TEXT = "Spel afbreken? (J/N)"
# The player's pause before the next key: longer than any Esc delay, so that this key cannot
# be taken for part of the Esc's sequence.
PLAYER_PAUSE = 0.3


def check(binary):
    with PtyTerminal(binary) as game:
        game.wait_for(MENU_TEXT, 10)
        # "1" and Esc in one write: the Esc was typed before the level menu was there.
        since = game.mark()
        game.send("1\x1b")
        game.wait_for(LEVEL_TEXT, since=since)
        time.sleep(PLAYER_PAUSE)
        since = game.mark()
        game.send("3")
        game.wait_for(BOARD_TEXT, since=since)  # the level menu waited for its key

        # Esc Esc in one write during play: the box opens, and the second Esc is drained.
        time.sleep(PLAYER_PAUSE)
        since = game.mark()
        game.send("\x1b\x1b")
        game.wait_for(ABORT_TEXT, since=since)
        time.sleep(PLAYER_PAUSE)
        since = game.mark()
        game.send("j")
        game.wait_for(MENU_TEXT, since=since)
        game.send("9")
        expect(game.wait_exit(10) == 0, "the program did not end on 9")


run_test(check)
