"""Runs the program on a pseudo-terminal of the test's own: any size, any bytes, its memory."""

import fcntl
import os
import resource
import select
import signal
import struct
import termios
import threading
import time

READ_CHUNK = 65536
WRITE_CHUNK = 4096


def set_window_size(fd, columns, rows):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


class PtyTerminal:
    """The program on a pty, with a thread that keeps reading what it writes (so that it never
    blocks on a full terminal while the test writes a flood of input)."""

    def __init__(self, binary, columns=80, rows=25, env=None, term="xterm-256color",
                 memory_limit=None):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("NO_COLOR", "COLUMNS", "LINES", "TMUX", "STY")}
        environment.update({"TERM": term, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        environment.update(env or {})
        pid, fd = os.forkpty()
        if pid == 0:  # the child: size the terminal before the program looks at it
            try:
                set_window_size(0, columns, rows)
                if memory_limit is not None:  # a runaway allocation fails instead of swapping
                    resource.setrlimit(resource.RLIMIT_AS, (memory_limit, memory_limit))
                os.execve(binary, [binary], environment)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.status = None
        self._output = bytearray()
        self._lock = threading.Lock()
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
                return
            if not data:
                return
            with self._lock:
                self._output += data

    def output(self):
        with self._lock:
            return bytes(self._output)

    def mark(self):
        """Where the output stands now: wait_for(..., since=mark) looks only at what follows."""
        with self._lock:
            return len(self._output)

    def wait_for(self, text, timeout=5.0, since=0):
        """Seconds until `text` appears in the output after `since`; fails after `timeout`."""
        wanted = text.encode() if isinstance(text, str) else text
        started = time.monotonic()
        while wanted not in self.output()[since:]:
            if time.monotonic() - started > timeout:
                tail = self.output()[-300:]
                raise AssertionError(f"timed out waiting for {wanted!r}; last output: {tail!r}")
            time.sleep(0.01)
        return time.monotonic() - started

    def send(self, data, timeout=60.0):
        """Writes all of `data`, as fast as the program takes it; fails after `timeout`."""
        data = memoryview(data.encode() if isinstance(data, str) else data)
        deadline = time.monotonic() + timeout
        while data:
            if time.monotonic() > deadline:
                raise AssertionError(f"the program stopped taking input ({len(data)} bytes left)")
            if not select.select([], [self.fd], [], 0.1)[1]:
                continue
            data = data[os.write(self.fd, data[:WRITE_CHUNK]):]

    def resize(self, columns, rows):
        set_window_size(self.fd, columns, rows)  # the kernel sends SIGWINCH to the program

    def hang_up(self):
        """Closes the terminal as a closed window does: the program's side hangs up."""
        self._stop.set()
        self._reader.join()
        os.close(self.fd)
        self.fd = None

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
        while not self.exited() and time.monotonic() < deadline:
            time.sleep(0.01)
        if self.status is not None and self.fd is not None:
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

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
