"""Started in the terminal with standard error closed (`2>&-`) and SDL's disk driver as the
sound device, the game's sound still reaches the driver's file: the descriptor the file gets is
never taken from it, and the file keeps growing while the device is open."""

import os
import shlex
import tempfile

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.tmux import Session
from harness.waiting import expect, wait_until

# The disk driver writes in real time: a tenth of a second is thousands of bytes.
GROWS_WITHIN = 10.0


def size(path):
    try:
        return os.path.getsize(path)
    except OSError:
        return 0


def held_by(pid, path):
    """Whether one of the process's descriptors leads to `path`."""
    folder = f"/proc/{pid}/fd"
    for fd in os.listdir(folder):
        try:
            if os.readlink(os.path.join(folder, fd)) == path:
                return True
        except OSError:
            pass
    return False


def test_speaker_closed_stderr(binary):
    with tempfile.TemporaryDirectory() as workdir:
        disk_file = os.path.join(workdir, "sdlaudio.raw")
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": disk_file}
        command = f"{shlex.quote(os.path.abspath(binary))} 2>&-"
        with Session(binary, env=env, command=command) as s:
            s.wait_row(MAIN_ROW, MAIN_PROMPT)
            pid = s.pane_pid()
            s.type("x")  # refused: a click, and the device open whatever it did at the start
            wait_until(lambda: size(disk_file) > 0, GROWS_WITHIN, "the disk driver's file to grow")
            expect(held_by(pid, disk_file), "the program no longer holds the disk driver's file")
            first = size(disk_file)
            wait_until(lambda: size(disk_file) > first, GROWS_WITHIN, "the file to keep growing")
            expect(not os.path.exists(f"/proc/{pid}/fd/2") or
                   os.readlink(f"/proc/{pid}/fd/2") == "/dev/null",
                   "descriptor 2 leads somewhere other than /dev/null")
            s.type("9")
