"""An Esc typed ahead is drained like any other key, though the terminal still holds it back."""

import array
import os
import tempfile
import time

from harness.game import ABORT, LEVEL_PROMPT, MAIN_PROMPT, TRY
from harness.pty import PtyTerminal
from harness.waiting import expect

# The player's pause before the next key: longer than any Esc delay, so that this key cannot
# be taken for part of the Esc's sequence.
PLAYER_PAUSE = 0.3


def test_terminal_typeahead(binary):
    with tempfile.TemporaryDirectory() as folder:
        sound_file = os.path.join(folder, "sound.f32")
        # SDL's disk driver records what the speaker plays: no key here is refused, so a click
        # (a drained Esc answered after all) would show as sound.
        play(binary, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": sound_file})
        samples = array.array("f")
        with open(sound_file, "rb") as f:
            samples.frombytes(f.read())
        expect(len(samples) > 0, "nothing was recorded")
        loud = sum(1 for sample in samples if sample != 0.0)
        expect(loud == 0, f"{loud} samples of sound: a typed-ahead key was refused with a click")


def play(binary, env):
    with PtyTerminal(binary, env=env) as game:
        game.wait_for(MAIN_PROMPT, 10)
        # "1" and Esc in one write: the Esc was typed before the level menu was there.
        game.send_until("1\x1b", LEVEL_PROMPT)
        time.sleep(PLAYER_PAUSE)
        game.send_until("3", TRY)  # the level menu waited for its key

        # Esc Esc in one write during play: the box opens, and the second Esc is drained.
        time.sleep(PLAYER_PAUSE)
        game.send_until("\x1b\x1b", ABORT)
        time.sleep(PLAYER_PAUSE)
        game.send_until("j", MAIN_PROMPT)
        game.send("9")
        expect(game.wait_exit(10) == 0, "the program did not end on 9")
