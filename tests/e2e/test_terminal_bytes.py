"""The terminal receives only what changed: a refused key, which changes nothing, costs 0 bytes;
and the program never takes the mouse from the terminal."""

import fcntl
import os
import pty
import select
import struct
import tempfile
import termios
import time

from harness.game import MAIN_PROMPT
from harness.home import private_home
from harness.waiting import expect

MENU_BYTES = MAIN_PROMPT.encode()
TIMEOUT = 10.0


def session_bytes(binary, keys):
    """Everything the program sends from start to end when `keys` are typed into its menu."""
    with tempfile.TemporaryDirectory(prefix="sommen-bytes-") as folder:
        env = {k: v for k, v in os.environ.items() if k != "NO_COLOR"}
        env.update(private_home(folder), TERM="xterm-256color", LANG="C.UTF-8",
                   LC_ALL="C.UTF-8")
        return _session_bytes(binary, keys, env)


def _session_bytes(binary, keys, env):
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(binary, [binary], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    received = b""
    typed = False
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if not typed and MENU_BYTES in received:
            for key in keys:
                os.write(fd, key)
            typed = True
        if not select.select([fd], [], [], 0.1)[0]:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # EIO: the program has ended and closed its terminal
            break
        if not chunk:
            break
        received += chunk
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    expect(typed, f"the menu never showed: {received[-200:]!r}")
    expect(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, f"status {status:#x}")
    return received


def test_terminal_bytes(binary):
    # One key per write, as a player types them; the "x" is refused and changes nothing.
    quit_at_once = session_bytes(binary, [b"9"])
    refused_then_quit = session_bytes(binary, [b"x", b"x", b"x", b"9"])
    extra = len(refused_then_quit) - len(quit_at_once)
    expect(extra == 0, f"three refused keys cost {extra} bytes")
    expect(refused_then_quit == quit_at_once, "the refused keys changed what was sent")
    # The mouse stays the terminal's, for selecting text: no mouse reporting is ever asked for
    # (X10 9, normal 1000, button 1002, any-motion 1003, SGR 1006, urxvt 1015).
    for mode in (b"9", b"1000", b"1002", b"1003", b"1006", b"1015"):
        expect(b"\x1b[?" + mode + b"h" not in quit_at_once and
               b";" + mode + b"h" not in quit_at_once, f"mouse mode {mode.decode()} asked for")
