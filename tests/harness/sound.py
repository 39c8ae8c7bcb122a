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


def sound_runs(samples):
    """(start, end) of each run of sound in `samples` that has ended (silence followed)."""
    runs, start, end = [], None, 0
    for i, sample in enumerate(samples):
        if sample != 0:
            if start is None:
                start = i
            end = i + 1
        elif start is not None and i - end >= GAP_FRAMES:
            runs.append((start, end))
            start = None
    return runs


def read_samples(path, typecode):
    """The samples in `path` (of array `typecode`), whole ones only; None while there is no file."""
    if not os.path.exists(path):
        return None
    samples = array.array(typecode)
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[:len(data) - len(data) % samples.itemsize])
    return samples


def disk_sounds(path):
    """The sounds recorded in `path` so far that have ended (silence followed), as (frames,
    rate) each; [] while there is no file."""
    samples = read_samples(path, "f")
    return [] if samples is None else [(end - start, RATE) for start, end in sound_runs(samples)]
