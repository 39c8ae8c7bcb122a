"""--stil: the game plays without sound and never loads SDL2's audio. With SDL's disk driver
asked for, a key click would write the driver's file; with --stil no file comes and no libSDL2
is mapped, while the same click without --stil writes it (so the check can see SDL at all)."""

import os
import shlex
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.waiting import expect, run_test, wait_until  # noqa: E402

LEVEL_ROW, LEVEL_TEXT = 21, LEVEL_PROMPT
# Long enough for the speaker's opener thread to have loaded SDL2 and opened its device, were
# it going to: it starts on the first screen, and a click comes from the key below.
SETTLE = 1.5


def sdl_mapped(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return any("libSDL2" in line for line in maps)


def peak_memory_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def play_a_click(binary, quiet, disk_file):
    """Starts the game, types a refused key (a click) and a menu choice; returns the pid's
    findings while it still runs."""
    env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": disk_file}
    command = shlex.quote(binary) + (" --stil" if quiet else "")
    with Session(binary, env=env, command=command) as s:
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        pid = s.pane_pid()
        s.type("x")
        s.type("1")
        s.wait_row(LEVEL_ROW, LEVEL_TEXT)
        if quiet:
            time.sleep(SETTLE)
        else:
            wait_until(lambda: os.path.exists(disk_file), 10, "the disk driver's file")
        found = {"sdl": sdl_mapped(pid), "file": os.path.exists(disk_file),
                 "peak_kb": peak_memory_kb(pid)}
        s.key("Escape")
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"quiet={quiet}: status {status}")
        return found


def check(binary):
    shown = subprocess.run([binary, "--help"], capture_output=True, text=True, timeout=10)
    expect(shown.returncode == 0, f"--help: status {shown.returncode}")
    expect("--stil" in shown.stdout.splitlines()[0], f"--help's usage line: {shown.stdout[:80]!r}")
    expect(any(line.split()[:1] == ["--stil"] for line in shown.stdout.splitlines()),
           "--help lists no --stil among its options")
    with tempfile.TemporaryDirectory() as workdir:
        disk_file = os.path.join(workdir, "sdlaudio.raw")
        quiet = play_a_click(binary, True, disk_file)
        expect(not quiet["sdl"], "with --stil libSDL2 is mapped")
        expect(not quiet["file"], "with --stil SDL's disk driver wrote its file")
        loud = play_a_click(binary, False, disk_file)
        expect(loud["sdl"] and loud["file"], f"without --stil no sound went out: {loud}")
    print(f"peak memory (VmHWM): {quiet['peak_kb']} kB with --stil, {loud['peak_kb']} kB without")


run_test(check)
