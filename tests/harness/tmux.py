"""The built program in a real terminal emulator (tmux), its screen read back into cells."""

import os
import re
import shlex
import shutil
import subprocess
import tempfile

from harness.home import private_home
from harness.screen import Cell, Screen
from harness.waiting import Closing, wait_screen, wait_until

# The xterm-256 indices the page is drawn with, by PC colour number.
PC_TO_XTERM256 = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]
XTERM256_TO_PC = {index: pc for pc, index in enumerate(PC_TO_XTERM256)}
# ANSI colour order to PC order: bits 0 and 2 swap (ANSI 1 red is PC 4, ANSI 4 blue is PC 1).
ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]

# For tests that start the program from a shell: a line the shell prints when it is ready
# (never typed whole, so the echo of the command does not count), and the status it reports.
MARK = "SHELL-MARK-"
STATUS = re.compile(r"STATUS=(1[0-9]{3})")

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
SHIFT_OUT, SHIFT_IN = "\x0e", "\x0f"
SHIFTS = (SHIFT_OUT, SHIFT_IN)
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;?]*[A-Za-ln-z@]|\][^\x07]*\x07|[()][0-9A-Za-z])")


class _Style:
    def __init__(self):
        self.reset()
        self.line_drawing = False  # the character set is not an attribute: SGR 0 keeps it

    def reset(self):
        self.fg_ansi = None  # ("ansi", 0-7) | ("bright", 0-7) | ("pc", 0-15) | ("raw", value)
        self.bg_ansi = None
        self.bold = self.reverse = self.underline = self.blink = False

    @staticmethod
    def _colour(value):
        if value is None:
            return None
        kind, number = value
        if kind == "ansi":
            return ANSI_TO_PC[number]
        if kind == "bright":
            return ANSI_TO_PC[number] + 8
        if kind == "pc":
            return number
        return ("raw", number)

    def cell(self, ch):
        fg = self.fg_ansi
        if fg is not None and fg[0] == "ansi" and self.bold:
            fg = ("bright", fg[1])
        return Cell(ch, self._colour(fg), self._colour(self.bg_ansi), self.bold, self.reverse,
                    self.underline, self.blink, self.line_drawing)

    def apply(self, params):
        codes = [int(p) if p.isdigit() else 0 for p in re.split(r"[;:]", params)] if params else [0]
        i = 0
        while i < len(codes):
            code = codes[i]
            if code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 4:
                self.underline = True
            elif code == 5:
                self.blink = True
            elif code == 7:
                self.reverse = True
            elif code == 22:
                self.bold = False
            elif code == 24:
                self.underline = False
            elif code == 25:
                self.blink = False
            elif code == 27:
                self.reverse = False
            elif 30 <= code <= 37:
                self.fg_ansi = ("ansi", code - 30)
            elif 40 <= code <= 47:
                self.bg_ansi = ("ansi", code - 40)
            elif 90 <= code <= 97:
                self.fg_ansi = ("bright", code - 90)
            elif 100 <= code <= 107:
                self.bg_ansi = ("bright", code - 100)
            elif code == 39:
                self.fg_ansi = None
            elif code == 49:
                self.bg_ansi = None
            elif code in (38, 48) and i + 1 < len(codes):
                if codes[i + 1] == 5 and i + 2 < len(codes):
                    index = codes[i + 2]
                    if index < 8:
                        value = ("ansi", index)
                    elif index < 16:
                        value = ("bright", index - 8)
                    elif index in XTERM256_TO_PC:
                        value = ("pc", XTERM256_TO_PC[index])
                    else:
                        value = ("raw", index)
                    i += 2
                elif codes[i + 1] == 2 and i + 4 < len(codes):
                    value = ("raw", tuple(codes[i + 2:i + 5]))
                    i += 4
                else:
                    value = None
                if code == 38:
                    self.fg_ansi = value
                else:
                    self.bg_ansi = value
            i += 1


def parse_capture(capture, width, height, cursor):
    """One capture of the pane (capture-pane -e) as a Screen."""
    cells = []
    style = _Style()
    # Attributes carry over from one line to the next: parse the capture as one stream.
    for line in capture.split("\n")[:height]:
        row = []
        pos = 0
        while pos < len(line):
            m = SGR.match(line, pos)
            if m:
                style.apply(m.group(1))
                pos = m.end()
                continue
            m = OTHER_ESCAPE.match(line, pos)
            if m:
                pos = m.end()
                continue
            if line[pos] in SHIFTS:  # into and out of the line-drawing set: no cell
                style.line_drawing = line[pos] == SHIFT_OUT
                pos += 1
                continue
            row.append(style.cell(line[pos]))
            pos += 1
        row += [Cell(" ")] * (width - len(row))
        cells.append(row[:width])
    while len(cells) < height:
        cells.append([Cell(" ")] * width)
    return Screen(cells, cursor)


class Session(Closing):
    """A tmux server of its own with one pane running the program (or a shell)."""

    def __init__(self, binary, term="tmux-256color", width=80, height=25, env=None, shell=False,
                 command=None, unset=("NO_COLOR",)):
        if shutil.which("tmux") is None:
            raise RuntimeError("tmux is not installed")
        self.binary = os.path.abspath(binary)
        self.width, self.height = width, height
        self.dir = tempfile.mkdtemp(prefix="sommen-e2e-")
        self.socket = os.path.join(self.dir, "tmux.sock")
        conf = os.path.join(self.dir, "tmux.conf")
        with open(conf, "w") as f:
            f.write(f"set -g default-terminal {term}\n"
                    "set -g status off\n"
                    "set -g escape-time 0\n"
                    f"set -g default-size {width}x{height}\n"
                    "set -g remain-on-exit on\n"
                    "set -g history-limit 0\n")
        full_env = {**private_home(self.dir), "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        full_env.update(env or {})
        assignments = " ".join(f"{k}={shlex.quote(v)}" for k, v in full_env.items())
        unsets = " ".join(f"-u {u}" for u in unset if u not in full_env)
        if shell:
            inner = "bash --norc --noprofile"
        else:
            inner = command if command is not None else shlex.quote(self.binary)
        pane_command = f"exec env {unsets} {assignments} {inner}"
        self.tmux_base = ["tmux", "-S", self.socket, "-f", conf]
        subprocess.run(self.tmux_base + ["new-session", "-d", "-s", "e2e", "-x", str(width), "-y",
                                         str(height), pane_command],
                       check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.pid = self.pane_pid()

    def close(self):
        subprocess.run(self.tmux_base + ["kill-server"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        shutil.rmtree(self.dir, ignore_errors=True)

    def tmux(self, *args):
        """Runs a tmux command on this session's server and returns its output."""
        result = subprocess.run(self.tmux_base + list(args), capture_output=True, text=True)
        return result.stdout

    def _display(self, fmt):
        return self.tmux("display-message", "-p", "-t", "e2e", fmt).strip()

    def pane_pid(self):
        return int(self._display("#{pane_pid}"))

    def type(self, text):
        """Types literal text, one key at a time so none is lost."""
        for ch in text:
            # A lone ";" would end the tmux command instead of being typed.
            self.tmux("send-keys", "-t", "e2e", "-l", "\\;" if ch == ";" else ch)

    def key(self, *names):
        """Presses keys by tmux name: Escape, F1, NPage, PPage, Up, Left, Enter, M-F1, C-c, ..."""
        for name in names:
            self.tmux("send-keys", "-t", "e2e", name)

    def screen(self):
        capture = self.tmux("capture-pane", "-p", "-e", "-N", "-t", "e2e")
        info = self._display("#{cursor_y},#{cursor_x},#{cursor_flag},#{pane_width},#{pane_height}")
        y, x, flag, w, h = (int(v) for v in info.split(","))
        return parse_capture(capture, w, h, (y + 1, x + 1, flag == 1))

    def wait(self, predicate, timeout=5.0, what="the expected screen"):
        """Polls the screen until predicate(screen) holds; fails with the last screen otherwise."""
        return wait_screen(self.screen, predicate, timeout, what)

    def wait_row(self, r, text, timeout=5.0):
        return self.wait(lambda scr: text in scr.row(r), timeout, f"row {r} to contain {text!r}")

    def dead(self):
        return self._display("#{pane_dead}") == "1"

    def wait_exit(self, timeout=5.0):
        """Waits for the program in the pane to end: its exit status, or minus the signal that
        ended it."""
        return wait_until(self.exit_status, timeout, "the program to end",
                          describe=lambda: f"screen was:\n{self.screen()}")[0]

    def exit_status(self):
        """(status,) once the program has ended (minus the signal that ended it), else None."""
        status, signal = self._display("#{pane_dead_status},#{pane_dead_signal}").split(",")
        if status.isdigit():
            return (int(status),)
        if signal.isdigit():
            return (-int(signal),)
        # tmux does not always reap the pane's process: a zombie's own record in /proc (the
        # status as waitpid gives it) tells as well.
        zombie = self._zombie_status()
        return None if zombie is None else (zombie,)

    def _zombie_status(self):
        try:
            with open(f"/proc/{self.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            return None
        if fields[0] != "Z":
            return None
        code = int(fields[-1])
        return -(code & 0x7F) if code & 0x7F else code >> 8

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))


def children(pid):
    """The process's children, by /proc; [] once it has gone."""
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


def alive(pid):
    """True while the process runs (a zombie counts as gone)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(")")[1].split()[0] != "Z"
    except OSError:
        return False


def shell_line(session, line):
    """Types a whole command line for the shell (tmux would take a lone ";" for its own)."""
    session.tmux("send-keys", "-t", "e2e", "-l", "--", line)
    session.key("Enter")
