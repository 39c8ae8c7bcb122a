"""Where there is no terminal it can use, the program says so on one line and touches nothing."""

import os
import pty
import select
import subprocess

from harness.waiting import expect

NOT_A_TERMINAL = b"sommen-raster: standaardinvoer en -uitvoer moeten een terminal zijn\n"


def environment(term):
    env = {k: v for k, v in os.environ.items() if k != "TERM"}
    if term is not None:
        env["TERM"] = term
    return env


def drained(fd):
    """Whatever the program wrote to the terminal (it has ended: nothing more is coming)."""
    data = b""
    while select.select([fd], [], [], 0)[0]:
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
    return data


def run_on_terminal(binary, term, stdin_terminal=True, stdout_terminal=True):
    """Runs the program with the given ends on a pseudo-terminal; returns status, stdout, stderr
    and what reached the terminal."""
    master, slave = pty.openpty()
    try:
        result = subprocess.run(
            [binary], stdin=slave if stdin_terminal else subprocess.DEVNULL,
            stdout=slave if stdout_terminal else subprocess.PIPE, stderr=subprocess.PIPE,
            env=environment(term), timeout=10)
        written = drained(master)
    finally:
        os.close(slave)
        os.close(master)
    return result.returncode, result.stdout or b"", result.stderr, written


def test_terminal_refusal(binary):
    cases = [
        ("stdin from /dev/null", dict(term="xterm", stdin_terminal=False), NOT_A_TERMINAL),
        ("stdout to a pipe", dict(term="xterm", stdout_terminal=False), NOT_A_TERMINAL),
        ("neither a terminal", dict(term="xterm", stdin_terminal=False, stdout_terminal=False),
         NOT_A_TERMINAL),
        ("TERM unset", dict(term=None), None),
        ("TERM empty", dict(term=""), None),
        ("TERM unknown", dict(term="geen-terminal-xyz"), None),
        ("TERM=dumb (no cursor addressing)", dict(term="dumb"), None),
    ]
    for what, arguments, expected in cases:
        status, out, err, written = run_on_terminal(binary, **arguments)
        expect(status == 1, f"{what}: exit status {status}")
        expect(err.startswith(b"sommen-raster: ") and err.count(b"\n") == 1 and
               err.endswith(b"\n"), f"{what}: stderr {err!r} is not one line")
        if expected is not None:
            expect(err == expected, f"{what}: stderr {err!r}")
        expect(out == b"", f"{what}: wrote on stdout {out!r}")
        expect(written == b"", f"{what}: wrote on the terminal {written!r}")
