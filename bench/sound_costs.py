"""What sound costs while nothing sounds, and how long a sound device that never answers holds
up the end: the figures of the speaker that closes its device after a silence."""

import os
import subprocess
import time

import proc_stats
import report
from harness.game import MAIN_PROMPT
from harness.pty import PtyTerminal
from harness.waiting import wait_until

DUMMY = {"SDL_AUDIODRIVER": "dummy"}  # SDL's stand-in for a working device
# The speaker closes its device after 2 s of silence; measure from a little after that.
SILENCE_SETTLES = 3.0
# While the device is still open, just after the first frame.
OPEN_WINDOW = 1.5
STUCK_STEPS = ("init", "open")


def waiting(game, seconds, label):
    """CPU and wake-ups over `seconds`, beside their targets, and the busiest threads."""
    window = proc_stats.CpuWindow(game.pid, seconds)
    report.figure(f"CPU in the main menu, {label}", window.percent_of_core,
                  "% of a core", "under 0.1 %", lambda v: v < 0.1)
    report.figure(f"wake-ups in the main menu, {label}",
                  window.wakeups_per_second, "/s", "0", lambda v: round(v, 1) == 0)
    busiest = sorted(window.per_thread, key=lambda entry: -entry[3])[:4]
    report.note(f"over {window.seconds:.1f} s: {window.cpu_ns / 1e6:.2f} ms CPU, "
                f"{window.switches} voluntary context switches; threads: " +
                ", ".join(f"{name} {cpu / 1e6:.2f} ms/{switches}"
                          for name, _, cpu, switches in busiest))


def section_silence(binary, seconds):
    report.heading("Waiting for a key with a sound device (SDL dummy audio driver)")
    with PtyTerminal(binary, env=DUMMY) as game:
        if MAIN_PROMPT.encode() not in game.first_frame(MAIN_PROMPT).data:
            report.note("the main menu never appeared; nothing measured")
            return
        window = proc_stats.CpuWindow(game.pid, OPEN_WINDOW)
        report.figure("wake-ups in the first 1.5 s (device still open)",
                      window.wakeups_per_second, "/s")
        time.sleep(max(0.0, SILENCE_SETTLES - window.seconds))
        waiting(game, seconds, f"from {SILENCE_SETTLES:.0f} s after start")
        calls = proc_stats.SyscallCount(game.pid, seconds / 2)
        report.figure("system calls per second in the main menu, after the silence",
                      calls.per_second, "/s", "0", lambda v: round(v, 1) == 0)
        if calls.reason:
            report.note(f"skipped: {calls.reason}")
        # A refused key's click opens the device again; it closes after the next silence.
        game.press("x")
        time.sleep(SILENCE_SETTLES)
        waiting(game, seconds / 2, f"from {SILENCE_SETTLES:.0f} s after a click")


def stand_in_environment(binary, step):
    folder = os.path.join(os.path.dirname(binary), "sdl-stand-in")
    if not os.path.exists(os.path.join(folder, "libSDL2-2.0.so.0")):
        return None
    return {"LD_LIBRARY_PATH": folder, "SOMMEN_SDL_STAND_IN_HANG": step}


def loaded_stand_in(pid, timeout=5.0):
    def loaded():
        with open(f"/proc/{pid}/maps") as maps:
            return "sdl-stand-in" in maps.read()

    try:
        return wait_until(loaded, timeout, "the stand-in libSDL2", 0.01)
    except AssertionError:
        return False


def section_stuck(binary, runs):
    report.heading("Ending while the sound device never answers (stand-in libSDL2)")
    for step in STUCK_STEPS:
        env = stand_in_environment(binary, step)
        label = f"'9' to exit, SDL_{'InitSubSystem' if step == 'init' else 'OpenAudioDevice'} stuck"
        if env is None:
            report.figure(label, None, "", "under 0.3 s")
            report.note("no stand-in libSDL2 beside the binary (the sdl_stand_in target builds it)")
            continue
        times, statuses = [], set()
        for _ in range(runs):
            with PtyTerminal(binary, env=env) as game:
                game.first_frame(MAIN_PROMPT)
                if not loaded_stand_in(game.pid):
                    break
                sent = game.send("9")
                statuses.add(game.wait_exit(timeout=10.0))
                times.append(time.perf_counter() - sent)
        if not times:
            report.figure(label, None, "", "under 0.3 s")
            continue
        report.figure(label, max(times), "s", "under 0.3 s", lambda v: v < 0.3)
        report.note(f"{report.summary([t * 1000 for t in times])} ms; exit status "
                    f"{sorted(statuses, key=str)} (None: still running after 10 s)")


def section_reopen(reopen_bench):
    """How late the first tone after a silence starts: the device's opening time."""
    run = subprocess.run([reopen_bench], capture_output=True, text=True, timeout=60)
    fields = dict(item.split("=") for item in run.stdout.split() if "=" in item)
    label = "first tone after a silence starts late by"
    if run.returncode != 0 or "max_ms" not in fields:
        report.figure(label, None, "", "under 100 ms")
        report.note(run.stderr.strip() or "reopen_bench failed")
        return
    report.figure(label, float(fields["max_ms"]), "ms", "under 100 ms", lambda v: v < 100)
    report.note(f"the dummy driver opened again in {fields['median_ms']} ms (median of "
                f"{fields['rounds']}); a tone waits that long, up to 100 ms, then is cut instead")


def section(binary, quick, reopen_bench=None):
    section_silence(binary, 3.0 if quick else 10.0)
    if reopen_bench:
        section_reopen(reopen_bench)
    section_stuck(binary, 2 if quick else 5)
