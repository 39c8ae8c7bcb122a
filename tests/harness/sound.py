"""The program's sound as SDL's disk audio driver records it: the runs of sound in the file, for
the tests that count key clicks on the terminal and in the window."""

import array
import os

RATE = 48000  # the speaker asks for it, and SDL's disk driver takes what it is asked
# Silence longer than this separates two sounds (a square wave has no zero samples).
GAP_FRAMES = RATE // 100


def disk_audio(path):
    """The environment that has SDL record the program's sound into `path` instead of playing it."""
    return {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": path}


def disk_sounds(path):
    """The sounds recorded in `path` so far that have ended (silence followed), as (frames,
    rate) each; [] while there is no file."""
    if not os.path.exists(path):
        return []
    samples = array.array("f")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[:len(data) - len(data) % samples.itemsize])
    runs, start, end = [], None, 0
    for i, sample in enumerate(samples):
        if sample != 0.0:
            if start is None:
                start = i
            end = i + 1
        elif start is not None and i - end >= GAP_FRAMES:
            runs.append((end - start, RATE))
            start = None
    return runs
