"""Runs the game on a pseudo-terminal and records every byte it sends, with its arrival time."""

import curses
import fcntl
import os
import select
import signal
import struct
import termios
import time

TERM = "xterm-256color"
COLUMNS = 80
ROWS = 25
# A screen update is over once the program has sent nothing for this long.
QUIET_SECONDS = 0.05
READ_CHUNK = 65536
CURSOR_KEYS = ("up", "down", "left", "right")


def set_window_size(fd, columns, rows):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


class Burst:
    """The bytes of one screen update: from the key (or start) to the last byte before quiet."""

    def __init__(self, sent_at, data, first_at, last_at):
        self.sent_at = sent_at
        self.data = data
        self.first_at = first_at  # None when nothing came
        self.last_at = last_at

    @property
    def size(self):
        return len(self.data)

    @property
    def latency(self):
        """Seconds from the write to the last byte of the update (None when nothing came)."""
        return None if self.last_at is None else self.last_at - self.sent_at


class PtySession:
    """The game as a player in an 80 x 25 xterm-256color terminal in a UTF-8 locale runs it."""

    def __init__(self, binary, env=None, columns=COLUMNS, rows=ROWS, arguments=()):
        environment = {
            key: value for key, value in os.environ.items()
            if key not in ("NO_COLOR", "LC_ALL", "LC_CTYPE", "COLUMNS", "LINES", "TMUX")
        }
        environment.update({"TERM": TERM, "LANG": "C.UTF-8"})
        environment.update(env or {})
        self.started_at = time.perf_counter()
        pid, fd = os.forkpty()
        if pid == 0:  # the child: size the terminal before the game looks at it
            try:
                set_window_size(0, columns, rows)
                os.execve(binary, [binary, *arguments], environment)
            finally:
                os._exit(127)
        self.pid = pid
        self.fd = fd
        self.output = bytearray()
        self.status = None
        self._keys = _key_strings()

    # Reading.
    def _read_some(self, timeout):
        """Reads what arrives within `timeout`; returns (bytes, arrival time) or (b"", None)."""
        ready, _, _ = select.select([self.fd], [], [], max(timeout, 0))
        if not ready:
            return b"", None
        try:
            data = os.read(self.fd, READ_CHUNK)
        except OSError:  # the game has gone and closed its side
            return b"", None
        now = time.perf_counter()
        self.output += data
        return data, now

    def collect(self, sent_at, quiet=QUIET_SECONDS, until=None, timeout=5.0):
        """Everything up to `quiet` seconds of silence (and, if given, past the text `until`)."""
        data = bytearray()
        first_at = last_at = None
        deadline = time.perf_counter() + timeout
        while True:
            now = time.perf_counter()
            if now >= deadline:
                break
            reached = until is None or until.encode() in data
            wait = quiet if reached else deadline - now
            if last_at is not None and reached:
                wait = last_at + quiet - now
            chunk, at = self._read_some(min(wait, deadline - now))
            if not chunk:
                if reached or self.exited():
                    break
                continue
            data += chunk
            first_at = first_at or at
            last_at = at
        return Burst(sent_at, bytes(data), first_at, last_at)

    def first_frame(self, marker, timeout=10.0):
        return self.collect(self.started_at, until=marker, timeout=timeout)

    # Writing.
    def send(self, data):
        if isinstance(data, str):
            data = data.encode()
        sent_at = time.perf_counter()
        os.write(self.fd, data)
        return sent_at

    def key(self, name):
        """The bytes the terminal sends for a named key ("right", "f1", "esc", "pgdn").

        The cursor keys come as ESC O x once the game has switched the keypad to transmit
        mode, as ESC [ x before, as a real xterm sends them."""
        data = self._keys[name]
        if name in CURSOR_KEYS and self._keys["smkx"] not in self.output:
            data = data.replace(b"\x1bO", b"\x1b[")
        return data

    def press(self, data, quiet=QUIET_SECONDS, until=None, timeout=5.0):
        return self.collect(self.send(data), quiet=quiet, until=until, timeout=timeout)

    def resize(self, columns, rows, quiet=QUIET_SECONDS):
        sent_at = time.perf_counter()
        set_window_size(self.fd, columns, rows)  # the kernel sends SIGWINCH to the game
        return self.collect(sent_at, quiet=quiet, timeout=2.0)

    # The process.
    def proc_path(self, name):
        return f"/proc/{self.pid}/{name}"

    def exited(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = status
        return self.status is not None

    def wait_exit(self, timeout=5.0):
        deadline = time.perf_counter() + timeout
        while not self.exited() and time.perf_counter() < deadline:
            self._read_some(0.02)
        return None if self.status is None else os.waitstatus_to_exitcode(self.status)

    def close(self):
        if not self.exited():
            os.kill(self.pid, signal.SIGTERM)
            if self.wait_exit(2.0) is None:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
        os.close(self.fd)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def _key_strings():
    """Key bytes from the terminal description, in keypad-transmit mode as curses sets it."""
    null = os.open(os.devnull, os.O_WRONLY)
    try:
        curses.setupterm(TERM, null)
    finally:
        os.close(null)
    names = {"up": "kcuu1", "down": "kcud1", "left": "kcub1", "right": "kcuf1",
             "f1": "kf1", "pgup": "kpp", "pgdn": "knp", "smkx": "smkx"}
    keys = {name: curses.tigetstr(cap) for name, cap in names.items()}
    keys["esc"] = b"\x1b"
    return keys
