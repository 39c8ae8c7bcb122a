"""A display that never answers must not keep the game alive: SIGTERM, SIGINT, SIGHUP and
SIGQUIT end it promptly, by that signal, and leave nothing on stderr, whether the display holds
the start (a socket that listens and never replies; an Xvfb stopped before the start) or the
game is running when its X server stops. The times are printed as a figure, not judged: the
bound only tells "ends" from "never ends"."""

import os
import resource
import signal
import socket
import subprocess
import tempfile
import time

from harness.game import start_game
from harness.waiting import expect
from harness.window import WindowSession, Xvfb, default_termination_signals


SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT)
ENDS = 3.0  # "ends", as against "never": far above the fraction of a second it takes
CONNECT_TIMEOUT = 10.0
FIRST_DISPLAY = 300  # TCP displays 127.0.0.1:N listen on port 6000 + N


def default_signals_no_core():
    """In the child: every signal at its default (the test may run in the background), and no
    core file from SIGQUIT."""
    default_termination_signals()
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class SilentDisplay:
    """A TCP X display whose port accepts connections and never says a word."""

    def __init__(self):
        self.socket = None
        for number in range(FIRST_DISPLAY, FIRST_DISPLAY + 500):
            candidate = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            try:
                candidate.bind(("127.0.0.1", 6000 + number))
            except OSError:
                candidate.close()
                continue
            candidate.listen(8)
            self.socket, self.display = candidate, f"127.0.0.1:{number}"
            break
        expect(self.socket is not None, "no free port for a silent display")
        self.clients = []

    def wait_for_client(self):
        """Until a client has connected and sent its greeting (it then waits for the answer)."""
        self.socket.settimeout(CONNECT_TIMEOUT)
        client, _ = self.socket.accept()
        client.settimeout(CONNECT_TIMEOUT)
        expect(client.recv(12), "the client connected and said nothing")
        self.clients.append(client)

    def close(self):
        for client in self.clients:
            client.close()
        self.socket.close()


def ended_by(proc, number, stderr_path, what):
    """Sends `number` and returns how long the program took to end by it."""
    began = time.monotonic()
    proc.send_signal(number)
    try:
        status = proc.wait(timeout=ENDS)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        raise AssertionError(f"{what}: still running {ENDS} s after {number.name}") from None
    took = time.monotonic() - began
    with open(stderr_path, "rb") as f:
        err = f.read()
    expect(status == -number, f"{what}: status {status} after {number.name}, stderr {err!r}")
    expect(err == b"", f"{what}: stderr {err!r}")
    return took


def start_program(binary, env, directory):
    stderr_path = os.path.join(directory, "stderr")
    with open(stderr_path, "wb") as err:
        proc = subprocess.Popen([os.path.abspath(binary), "--window"], env=env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err,
                                preexec_fn=default_signals_no_core)
    return proc, stderr_path


def display_env(display):
    env = {**os.environ, "DISPLAY": display}
    env.pop("WAYLAND_DISPLAY", None)
    return env


def at_start_silent_socket(binary, directory):
    for number in SIGNALS:
        silent = SilentDisplay()
        try:
            proc, stderr_path = start_program(binary, display_env(silent.display), directory)
            silent.wait_for_client()
            took = ended_by(proc, number, stderr_path, "a display that never answers")
            print(f"silent display at start, {number.name}: ended in {took * 1000:.0f} ms")
        finally:
            silent.close()


def at_start_stopped_xvfb(binary, directory):
    with Xvfb() as xvfb:
        os.kill(xvfb.proc.pid, signal.SIGSTOP)
        try:
            proc, stderr_path = start_program(binary, xvfb.env, directory)
            time.sleep(0.5)  # into the display's opening, where it stays
            expect(proc.poll() is None, "the program ended on its own")
            took = ended_by(proc, signal.SIGTERM, stderr_path, "a stopped Xvfb at the start")
            print(f"stopped Xvfb at start, SIGTERM: ended in {took * 1000:.0f} ms")
        finally:
            os.kill(xvfb.proc.pid, signal.SIGCONT)


def mid_game_stopped_xvfb(binary, table, directory):
    for number in SIGNALS:
        with Xvfb() as xvfb:
            with WindowSession(binary, xvfb, table) as s:
                start_game(s, 4)
                os.kill(xvfb.proc.pid, signal.SIGSTOP)
                try:
                    took = ended_by(s.proc, number, s.stderr_path, "a stopped Xvfb mid-game")
                    print(f"stopped Xvfb mid-game, {number.name}: ended in {took * 1000:.0f} ms")
                finally:
                    os.kill(xvfb.proc.pid, signal.SIGCONT)


def test_window_stuck_display(binary, table):
    with tempfile.TemporaryDirectory(prefix="sommen-stuck-") as directory:
        at_start_silent_socket(binary, directory)
        at_start_stopped_xvfb(binary, directory)
        mid_game_stopped_xvfb(binary, table, directory)
