"""The Windows console program under Wine, in Wine's console on a terminal (tmux): Wine's
settings, and its sound recorded by ALSA, which Wine's sound driver plays into, as 16-bit samples
at RATE, one channel."""

import shlex

from harness.sound import RATE, read_samples, sound_runs


def wine_settings(prefix):
    """The environment for Wine with its prefix in `prefix`, quiet, and no menu entries made."""
    return {"WINEPREFIX": prefix, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "winemenubuilder.exe=d"}


def alsa_recording(raw):
    """The ALSA settings (a home's .asoundrc) that write what Wine plays into `raw`."""
    return ('pcm.!default { type plug slave { pcm { type file slave.pcm "null" '
            f'file "{raw}" format "raw" }} format S16_LE rate {RATE} channels 1 }} }}')


def recording_line(exe, raw, arguments=()):
    """A shell line that has ALSA write the program's sound into `raw`, then starts it (the
    program's home is the test's own: the .asoundrc goes there)."""
    conf = alsa_recording(raw)
    command = " ".join(shlex.quote(a) for a in ("wine", exe, *arguments))
    return f"printf '%s\\n' {shlex.quote(conf)} > \"$HOME/.asoundrc\"; exec {command}"


def recorded_sounds(raw):
    """The runs of sound in the recording, as lists of samples; [] while there is no file."""
    samples = read_samples(raw, "h")
    return [] if samples is None else [samples[start:end] for start, end in sound_runs(samples)]