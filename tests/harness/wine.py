"""The Windows console program under Wine, in Wine's console on a terminal (tmux): Wine's
settings, and its sound recorded by ALSA, which Wine's sound driver plays into, as 16-bit samples
at RATE, one channel."""

import array
import os
import shlex

from harness.sound import GAP_FRAMES, RATE


def wine_settings(prefix):
    """The environment for Wine with its prefix in `prefix`, quiet, and no menu entries made."""
    return {"WINEPREFIX": prefix, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "winemenubuilder.exe=d"}


def recording_line(exe, raw, arguments=()):
    """A shell line that has ALSA write the program's sound into `raw`, then starts it (the
    program's home is the test's own: the .asoundrc goes there)."""
    conf = ('pcm.!default { type plug slave { pcm { type file slave.pcm "null" '
            f'file "{raw}" format "raw" }} format S16_LE rate {RATE} channels 1 }} }}')
    command = " ".join(shlex.quote(a) for a in ("wine", exe, *arguments))
    return f"printf '%s\\n' {shlex.quote(conf)} > \"$HOME/.asoundrc\"; exec {command}"


def recorded_sounds(raw):
    """The runs of sound in the recording, as lists of samples; [] while there is no file."""
    if not os.path.exists(raw):
        return []
    samples = array.array("h")
    with open(raw, "rb") as f:
        data = f.read()
    samples.frombytes(data[:len(data) - len(data) % samples.itemsize])
    runs, start, end = [], None, 0
    for i, sample in enumerate(samples):
        if sample != 0:
            if start is None:
                start = i
            end = i + 1
        elif start is not None and i - end >= GAP_FRAMES:
            runs.append(samples[start:end])
            start = None
    return runs
