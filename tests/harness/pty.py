"""The program on a pseudo-terminal of our own: any size, any bytes, every byte it writes with the
time it came, its memory and its exit status."""

import curses
import fcntl
import os
import resource
import select
import shutil
import signal
import struct
import tempfile
import termios
import threading
import time

from harness.home import private_home
from harness.waiting import Closing, wait_until

TERM = "xterm-256color"
READ_CHUNK = 65536
WRITE_CHUNK = 4096
# A screen update is over once the program has sent nothing for this long.
QUIET_SECONDS = 0.05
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


class PtyTerminal(Closing):
    """The program as a player in an 80 x 25 xterm-256color terminal in a UTF-8 locale runs it,
    with a thread that keeps reading what it writes (so that it never blocks on a full terminal
    while the test writes a flood of input) and notes when each piece came."""

    def __init__(self, binary, columns=80, rows=25, env=None, term=TERM, memory_limit=None,
                 arguments=()):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("NO_COLOR", "LC_CTYPE", "COLUMNS", "LINES", "TMUX", "STY")}
        self.dir = tempfile.mkdtemp(prefix="sommen-pty-")
        environment.update(private_home(self.dir))
        environment.update({"TERM": term, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        environment.update(env or {})
        self.term = term
        self.started_at = time.perf_counter()
        pid, fd = os.forkpty()
        if pid == 0:  # the child: size the terminal before the program looks at it
            try:
                set_window_size(0, columns, rows)
                if memory_limit is not None:  # a runaway allocation fails instead of swapping
                    resource.setrlimit(resource.RLIMIT_AS, (memory_limit, memory_limit))
                os.execve(binary, [binary, *arguments], environment)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.status = None
        self._output = bytearray()
        self._arrivals = []  # (time, length of the output after the piece)
        self._keys = None
        self._changed = threading.Condition()
        self._stop = threading.Event()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while not self._stop.is_set():
            if not select.select([self.fd], [], [], 0.05)[0]:
                continue
            try:
                data = os.read(self.fd, READ_CHUNK)
            except OSError:  # EIO: the program has gone and closed its side
                data = b""
            now = time.perf_counter()
            with self._changed:
                if data:
                    self._output += data
                    self._arrivals.append((now, len(self._output)))
                else:
                    self._stop.set()
                self._changed.notify_all()

    # Reading.
    def output(self):
        with self._changed:
            return bytes(self._output)

    def mark(self):
        """Where the output stands now: wait_for(..., since=mark) looks only at what follows."""
        with self._changed:
            return len(self._output)

    def wait_for(self, text, timeout=5.0, since=0):
        """Seconds until `text` appears in the output after `since`; fails after `timeout`."""
        wanted = text.encode() if isinstance(text, str) else text
        started = time.monotonic()
        wait_until(lambda: wanted in self.output()[since:], timeout, repr(wanted), 0.01,
                   lambda: f"last output: {self.output()[-300:]!r}")
        return time.monotonic() - started

    def collect(self, sent_at, quiet=QUIET_SECONDS, until=None, timeout=5.0, start=None):
        """What comes after the output's `start` (by default: from now) up to `quiet` seconds of
        silence (and, if given, past the text `until`), as a Burst timed from `sent_at`."""
        begun = time.perf_counter()
        deadline = begun + timeout
        wanted = None if until is None else until.encode()
        with self._changed:
            start = len(self._output) if start is None else start
            while True:
                now = time.perf_counter()
                data = bytes(self._output[start:])
                pieces = [at for at, end in self._arrivals if end > start]
                if now >= deadline:
                    break
                if wanted is None or wanted in data:
                    quiet_from = pieces[-1] if pieces else begun
                    if now - quiet_from >= quiet:
                        break
                    wait = quiet_from + quiet - now
                elif self._stop.is_set():  # the program's side has closed: nothing more comes
                    break
                else:
                    wait = deadline - now
                self._changed.wait(max(min(wait, deadline - now), 0.001))
        return Burst(sent_at, data, pieces[0] if pieces else None,
                     pieces[-1] if pieces else None)

    def first_frame(self, marker, timeout=10.0):
        """The program's first screen, from its start to `marker` and the quiet after it."""
        return self.collect(self.started_at, until=marker, timeout=timeout, start=0)

    # Writing.
    def send(self, data, timeout=60.0):
        """Writes all of `data`, as fast as the program takes it, and returns when the writing
        began; fails after `timeout`."""
        data = memoryview(data.encode() if isinstance(data, str) else data)
        sent_at = time.perf_counter()
        deadline = time.monotonic() + timeout
        while data:
            if time.monotonic() > deadline:
                raise AssertionError(f"the program stopped taking input ({len(data)} bytes left)")
            if not select.select([], [self.fd], [], 0.1)[1]:
                continue
            data = data[os.write(self.fd, data[:WRITE_CHUNK]):]
        return sent_at

    def send_until(self, data, text, timeout=5.0):
        """Sends `data` and waits for `text` in what comes after it; the seconds that took."""
        since = self.mark()
        self.send(data)
        return self.wait_for(text, timeout, since)

    def press_until(self, key, text, give_up, resend=0.05):
        """Seconds until `text` shows, sending `key` again every `resend` seconds until it does
        (a full key buffer drops it); None past `give_up`."""
        since = self.mark()
        started = time.monotonic()
        while time.monotonic() - started < give_up:
            self.send(key)
            try:
                self.wait_for(text, resend, since)
                return time.monotonic() - started
            except AssertionError:
                continue
        return None

    def press(self, data, quiet=QUIET_SECONDS, until=None, timeout=5.0):
        """Sends `data` and collects the screen update it brings."""
        start = self.mark()
        return self.collect(self.send(data), quiet, until, timeout, start)

    def key(self, name):
        """The bytes the terminal sends for a named key ("right", "f1", "esc", "pgdn").

        The cursor keys come as ESC O x once the program has switched the keypad to transmit
        mode, as ESC [ x before, as a real xterm sends them."""
        if self._keys is None:
            self._keys = _key_strings(self.term)
        data = self._keys[name]
        if name in CURSOR_KEYS and self._keys["smkx"] not in self.output():
            data = data.replace(b"\x1bO", b"\x1b[")
        return data

    def resize(self, columns, rows, quiet=QUIET_SECONDS):
        """Resizes the terminal (the kernel sends SIGWINCH) and collects what that brings."""
        start = self.mark()
        sent_at = time.perf_counter()
        set_window_size(self.fd, columns, rows)
        return self.collect(sent_at, quiet=quiet, timeout=2.0, start=start)

    def hang_up(self):
        """Closes the terminal as a closed window does: the program's side hangs up."""
        self._stop.set()
        self._reader.join()
        os.close(self.fd)
        self.fd = None

    # The process.
    def memory_kib(self, field="VmRSS"):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def exited(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
        return self.status is not None

    def wait_exit(self, timeout=5.0):
        """The exit status (minus the signal that ended it), or None while it still runs."""
        deadline = time.monotonic() + timeout
        try:
            wait_until(self.exited, timeout, "the program to end", 0.01)
        except AssertionError:
            return None
        if self.fd is not None:
            self._reader.join(max(deadline - time.monotonic(), 1.0))  # its last bytes read
        return self.status

    def close(self):
        if not self.exited():
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        if self.fd is not None:
            self._stop.set()
            self._reader.join()
            os.close(self.fd)
        shutil.rmtree(self.dir, ignore_errors=True)


def _key_strings(term):
    """Key bytes from the terminal description, in keypad-transmit mode as curses sets it."""
    null = os.open(os.devnull, os.O_WRONLY)
    try:
        curses.setupterm(term, null)
    finally:
        os.close(null)
    names = {"up": "kcuu1", "down": "kcud1", "left": "kcub1", "right": "kcuf1",
             "f1": "kf1", "pgup": "kpp", "pgdn": "knp", "smkx": "smkx"}
    keys = {name: curses.tigetstr(cap) for name, cap in names.items()}
    keys["esc"] = b"\x1b"
    return keys
