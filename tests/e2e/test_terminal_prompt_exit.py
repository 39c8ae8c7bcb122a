"""A signal or a vanished terminal ends the program at once, however many tones are queued."""

import os
import signal
import time

from harness.game import MAIN_PROMPT
from harness.pty import PtyTerminal
from harness.waiting import expect

# SDL's dummy driver plays like a real device: in real time, and without a sound card.
SOUND = {"SDL_AUDIODRIVER": "dummy"}
# Refused keys in one write: their clicks fill the tone queue, over 3 s of sound.
REFUSED_KEYS = "x" * 60
# Long enough for the program to have read them; short against the queue's 3 s.
TYPING_SECONDS = 0.3
# Generous against a prompt end, short against the queued clicks that were played out before.
EXIT_SECONDS = 1.5


def terminate(game):
    os.kill(game.pid, signal.SIGTERM)
    return -signal.SIGTERM


def user_signal(game):
    os.kill(game.pid, signal.SIGUSR1)
    return -signal.SIGUSR1


def hang_up(game):
    game.hang_up()
    return -signal.SIGHUP


ENDINGS = [("SIGTERM", terminate), ("SIGUSR1", user_signal), ("a closed terminal", hang_up)]


def test_terminal_prompt_exit(binary):
    for what, ending in ENDINGS:
        with PtyTerminal(binary, env=SOUND) as game:
            game.wait_for(MAIN_PROMPT, 10)
            game.send(REFUSED_KEYS)
            time.sleep(TYPING_SECONDS)
            started = time.monotonic()
            expected = ending(game)
            status = game.wait_exit(10)
            seconds = time.monotonic() - started
            print(f"{what}: ended {seconds:.2f} s after, status {status}")
            expect(status == expected, f"{what}: status {status}, not {expected}")
            expect(seconds < EXIT_SECONDS, f"{what}: took {seconds:.2f} s to end")
