"""Plays a level-1 game to its congratulation in tmux with SDL's disk audio driver, and returns
the tune's samples: the end-to-end way the tune reaches the speaker."""

import array
import itertools
import os
import shutil
import tempfile
import time

from harness.game import CONGRATULATION, LEVEL_PROMPT, MAIN_PROMPT, TRY
from harness.tmux import Session

# Level 1: a 2 x 2 square with its top border on row 8 and its left border in column 22.
ROW_TARGETS = ((9, 32), (11, 32))     # row, first column of each row's target
COLUMN_TARGETS = ((13, 23), (13, 27))
DIAGONAL_TARGET = (13, 32)
# Silence that surely separates the tune from the digit tones before it (the game pauses 0.5 s).
GAP_SECONDS = 0.25


def read_total(screen, row, column):
    return int(screen.row(row)[column - 1:column + 1])


def solve(rows, columns, diagonal):
    """Digits a b / c d for the 2 x 2 square whose totals are the targets."""
    for a, b, c, d in itertools.product(range(1, 10), repeat=4):
        if ((a + b, c + d) == rows and (a + c, b + d) == columns and a + d == diagonal):
            return a, b, c, d
    return None


def last_sound(samples, rate):
    """The samples of the last stretch of sound that follows a silence of GAP_SECONDS."""
    end = len(samples)
    while end > 0 and samples[end - 1] == 0.0:
        end -= 1
    gap = int(GAP_SECONDS * rate)
    start, quiet = end, 0
    while start > 0 and quiet < gap:
        start -= 1
        quiet = quiet + 1 if samples[start] == 0.0 else 0
    start += quiet
    return samples[start:end]


def play_to_congratulation(binary, rate):
    """The tune's samples as the game played them, or (None, why not)."""
    if shutil.which("tmux") is None:
        return None, "tmux is not installed"
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "game.f32")
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": path}
        with Session(binary, env=env) as game:
            game.wait(lambda s: MAIN_PROMPT in s.text(), timeout=10)
            game.type("1")
            game.wait(lambda s: LEVEL_PROMPT in s.text())
            game.type("1")
            screen = game.wait(lambda s: TRY in s.text())
            rows = tuple(read_total(screen, *place) for place in ROW_TARGETS)
            columns = tuple(read_total(screen, *place) for place in COLUMN_TARGETS)
            digits = solve(rows, columns, read_total(screen, *DIAGONAL_TARGET))
            if digits is None:
                return None, f"no digits fit the targets {rows} {columns}"
            a, b, c, d = (str(digit) for digit in digits)
            for key in (a, "Right", b, "Down", d, "Left", c):
                if key.isdigit():
                    game.type(key)
                else:
                    game.key(key)
                time.sleep(0.1)  # one key at a time, as a player types
            game.wait(lambda s: CONGRATULATION in s.text(), timeout=10)
            game.key("Escape")
            game.wait(lambda s: MAIN_PROMPT in s.text())
            game.type("9")
            # Only that it has ended counts here: its sound file is then complete. (tmux 3.3a
            # does not always record the exit status of a pane.)
            status = game.wait_exit(timeout=10)
        if status not in (0, None):
            return None, f"the game ended with status {status}"
        samples = array.array("f")
        with open(path, "rb") as f:
            samples.frombytes(f.read())
    return last_sound(samples, rate), None
