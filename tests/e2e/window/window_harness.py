"""Drives the built program's window under Xvfb and reads its screenshots back into cells.

A screenshot (xwd) is cut at the window's scale factor into 80 x 25 cells of 9 x 16 pixels; each
cell's two colours and its ink are looked up in the renderer's own picture of every code
(printed by the sommen_pixel_table tool), so a cell reads back as the character and colours
the page holds. The screens so read offer the tmux harness's Screen interface (row, cell,
cursor), so the terminal's tests and checks serve the window too.
"""

import ctypes
import json
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from dataclasses import dataclass

E2E_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, E2E_DIR)
from harness import expect  # noqa: E402,F401  (re-exported for the window tests)

COLUMNS, ROWS = 80, 25
TITLE = "Sommen-raster"
XVFB_START_TIMEOUT = 10.0
WINDOW_TIMEOUT = 10.0
POLL_INTERVAL = 0.05
SCREENSHOT_TRIES = 5
BLANKS = (" ", "\u00a0", "\0")

# tmux's key names (the terminal tests use them) in xdotool's words.
XDOTOOL_KEYS = {
    "Enter": "Return", "NPage": "Next", "PPage": "Prior", "Escape": "Escape", "Space": "space",
    "BSpace": "BackSpace", "Tab": "Tab",
}


def xdotool_key(name):
    if name.startswith("M-"):
        return "alt+" + xdotool_key(name[2:])
    if name.startswith("S-"):
        return "shift+" + xdotool_key(name[2:])
    if name.startswith("C-"):
        return "ctrl+" + xdotool_key(name[2:])
    return XDOTOOL_KEYS.get(name, name)


class Xvfb:
    """A virtual X server of its own, on the first free display number (-displayfd); `depth`
    bits a pixel, and any further Xvfb arguments."""

    def __init__(self, width=1600, height=1000, depth=24, arguments=()):
        for tool in ("Xvfb", "xdotool", "xwd"):
            if shutil.which(tool) is None:
                raise RuntimeError(f"{tool} is not installed")
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x{depth}",
             "-nolisten", "tcp", "-noreset", *arguments],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + XVFB_START_TIMEOUT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                self.close()
                raise RuntimeError("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                self.close()
                raise RuntimeError("Xvfb ended at start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = {**os.environ, "DISPLAY": self.display}
        self.env.pop("WAYLAND_DISPLAY", None)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def run(self, *command):
        return subprocess.run(list(command), env=self.env, capture_output=True, text=True,
                              timeout=30)


class PixelTable:
    """The renderer's picture of every code, from the sommen_pixel_table tool."""

    def __init__(self, tool):
        data = json.loads(subprocess.run([tool], capture_output=True, check=True,
                                         timeout=30).stdout)
        self.cell_width, self.cell_height = data["cell_width"], data["cell_height"]
        self.width, self.height = data["width"], data["height"]
        self.cursor_lines = data["cursor_lines"]
        self.palette = [tuple(rgb) for rgb in data["palette"]]
        self.colour_of = {bytes(rgb): index for index, rgb in enumerate(self.palette)}
        # The ink of a cell, one byte (0 or 1) a pixel row by row, to the codes that draw it.
        self.codes_by_ink = {}
        self.char_of = {}
        self.ink_of = {}
        for glyph in data["glyphs"]:
            ink = "".join(glyph["rows"]).replace("#", "\1").replace(".", "\0").encode()
            self.codes_by_ink.setdefault(ink, []).append(glyph["code"])
            self.char_of[glyph["code"]] = chr(glyph["unicode"])
            self.ink_of[glyph["code"]] = ink
        self.blank = bytes(self.cell_width * self.cell_height)


@dataclass(frozen=True)
class Cell:
    ch: str
    fg: object  # None where the cell shows no ink of its own (a blank)
    bg: int
    others: tuple = ()  # the other (ch, fg, bg) readings that draw the same pixels


class WindowScreen:
    """One screenshot of the window read back into cells, 1-based like the page."""

    def __init__(self, cells, cursor):
        self.width, self.height = COLUMNS, ROWS
        self.cells = cells
        self.cursor = cursor

    def row(self, r):
        return "".join(cell.ch for cell in self.cells[r - 1])

    def cell(self, r, c):
        return self.cells[r - 1][c - 1]

    def text(self):
        return "\n".join(self.row(r) for r in range(1, ROWS + 1))

    def __str__(self):
        return self.text()


def read_cell(table, pixels, cursor_allowed=True):
    """The readings of one cell's 144 palette indices; the cursor's lines as a second result."""
    colours = sorted(set(pixels))
    if 255 in colours or len(colours) > 2:
        return Cell("?", None, -1), False
    readings = []
    if len(colours) == 1:
        readings.append((" ", None, colours[0]))
    for ink_colour in colours:
        paper = [c for c in colours if c != ink_colour]
        if not paper:
            # All ink: a code whose every pixel is ink, in any background.
            ink = bytes([1]) * len(pixels)
            for code in table.codes_by_ink.get(ink, []):
                readings.append((table.char_of[code], ink_colour, None))
            continue
        translate = bytes(1 if i == ink_colour else 0 for i in range(256))
        for code in table.codes_by_ink.get(pixels.translate(translate), []):
            if table.ink_of[code] != table.blank:
                readings.append((table.char_of[code], ink_colour, paper[0]))
    if readings:
        first = readings[0]
        return Cell(first[0], first[1], first[2], tuple(readings[1:])), False
    # The underline cursor: the cell's two bottom lines in its foreground colour, over a glyph
    # that leaves those lines blank (a digit or a blank, where the game puts it).
    first_line = table.cursor_lines[0] * table.cell_width
    line, rest = pixels[first_line:], pixels[:first_line]
    if not cursor_allowed or len(set(line)) != 1:
        return Cell("?", None, -1), False
    ink_colour = line[0]
    papers = set(rest) - {ink_colour}
    if len(papers) != 1:
        return Cell("?", None, -1), False
    paper = papers.pop()
    cell, _ = read_cell(table, rest + bytes([paper]) * len(line), cursor_allowed=False)
    for ch, fg, bg in ((cell.ch, cell.fg, cell.bg),) + cell.others:
        if ch in BLANKS and bg == paper:
            return Cell(" ", ink_colour, paper), True
        if fg == ink_colour and bg == paper:
            return Cell(ch, ink_colour, paper), True
    return Cell("?", None, -1), False


def same_cell(window_cell, terminal_cell, compare_characters=True):
    """Whether the window's cell shows what the terminal's shows: character and colours; a
    blank's ink is not seen, and where characters are not compared only the background is."""
    t_ch = " " if terminal_cell.ch in BLANKS else terminal_cell.ch
    t_bg = 0 if terminal_cell.bg is None else terminal_cell.bg
    readings = ((window_cell.ch, window_cell.fg, window_cell.bg),) + window_cell.others
    for ch, fg, bg in readings:
        ch = " " if ch in BLANKS else ch
        if bg is not None and bg != t_bg:
            continue
        if not compare_characters:
            return True
        if ch != t_ch:
            continue
        if t_ch == " " or fg is None or terminal_cell.fg is None or fg == terminal_cell.fg:
            return True
    return False


def differences(window_screen, terminal_screen, skip=lambda r, c, w, t: False,
                characters=lambda r, c, w, t: True):
    """Cells where the window and the terminal differ, as lines for a failure message."""
    found = []
    for r in range(1, ROWS + 1):
        for c in range(1, COLUMNS + 1):
            w, t = window_screen.cell(r, c), terminal_screen.cell(r, c)
            if skip(r, c, w, t):
                continue
            if not same_cell(w, t, characters(r, c, w, t)):
                found.append(f"{r},{c}: window {w.ch!r} {w.fg}/{w.bg}, "
                             f"terminal {t.ch!r} {t.fg}/{t.bg}")
    return found


def same_screen(window, terminal, row, text, what, timeout=10.0, **compare):
    """Waits for `text` on `row` in the window, then until the terminal shows the same cells
    (the two programs run side by side and need not be equally quick). `compare` goes to
    differences()."""
    deadline = time.monotonic() + timeout
    w = window.wait_row(row, text)
    while True:
        t = terminal.screen()
        found = differences(w, t, **compare)
        if not found:
            return w
        if time.monotonic() > deadline:
            raise AssertionError(
                f"{what}: the window differs from the terminal in {len(found)} cells:\n" +
                "\n".join(found[:20]) + f"\nwindow:\n{w}\nterminal:\n{t}")
        time.sleep(0.05)
        w = window.screen()


def both(window, terminal, keys=(), text=""):
    """The same keys to the window and the terminal."""
    for s in (window, terminal):
        s.key(*keys)
        s.type(text)


class Screenshot:
    """The window's pixels, from xwd."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        header_size, _, _, depth, width, height = header[:6]
        byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
        colours = header[19]
        if bits_per_pixel != 32 or depth != 24:
            raise RuntimeError(f"xwd gave {bits_per_pixel} bits a pixel at depth {depth}")
        self.width, self.height, self.stride = width, height, bytes_per_line
        self.little_endian = byte_order == 0
        self.data = data[header_size + colours * 12:]

    def rgb_rows(self):
        """Every row as bytes of R, G, B."""
        rows = []
        for y in range(self.height):
            line = self.data[y * self.stride:(y + 1) * self.stride]
            rgb = bytearray(self.width * 3)
            if self.little_endian:
                rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            else:
                rgb[0::3], rgb[1::3], rgb[2::3] = line[1::4], line[2::4], line[3::4]
            rows.append(bytes(rgb))
        return rows

    def save_png(self, path):
        raw = b"".join(b"\0" + row for row in self.rgb_rows())

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def place_page(table, width, height):
    """The page's scale factor and top-left corner in a window of this size (centred)."""
    scale = max(1, min(width // table.width, height // table.height))
    return scale, (width - table.width * scale) // 2, (height - table.height * scale) // 2


def monitor_place(width, height):
    """The largest 4:3 rectangle in a window of this size, centred: x, y, width, height."""
    if width * 3 >= height * 4:
        w, h = (8 * height + 3) // 6, height
    else:
        w, h = width, (6 * width + 4) // 8
    return (width - w) // 2, (height - h) // 2, w, h


def page_image(table, shot):
    """The page's 720 x 400 pixels as palette indices (255: none), row by row, from a window
    that shows square pixels."""
    scale, left, top = place_page(table, shot.width, shot.height)
    rows = shot.rgb_rows()
    page_rows = []
    for y in range(table.height):
        line = rows[top + y * scale]
        page_rows.append(bytes(
            table.colour_of.get(line[(left + x * scale) * 3:(left + x * scale) * 3 + 3], 255)
            for x in range(table.width)))
    return page_rows


def read_screen(table, shot):
    page_rows = page_image(table, shot)
    cells, cursor = [], (1, 1, False)
    cw, ch = table.cell_width, table.cell_height
    for r in range(ROWS):
        row = []
        for c in range(COLUMNS):
            pixels = b"".join(page_rows[r * ch + y][c * cw:(c + 1) * cw] for y in range(ch))
            cell, has_cursor = read_cell(table, pixels)
            if has_cursor:
                cursor = (r + 1, c + 1, True)
            row.append(cell)
        cells.append(row)
    return WindowScreen(cells, cursor)


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_delete_window(display, window):
    """Presses the window's close button as a window manager does: WM_DELETE_WINDOW."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    expect(connection, f"cannot open display {display}")
    client_message = 33
    event = _XEvent()
    event.xclient.type = client_message
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def _default_termination_signals():
    """In the child: a test started in the background (where the shell ignores SIGINT and
    SIGQUIT) still starts the game as a player would, with every signal at its default."""
    for number in (signal.SIGINT, signal.SIGQUIT, signal.SIGHUP, signal.SIGTERM):
        signal.signal(number, signal.SIG_DFL)


class WindowSession:
    """The program in its window on an Xvfb display, driven with xdotool."""

    def __init__(self, binary, xvfb, table, arguments=("--window",), env=None,
                 square_pixels=True):
        """`square_pixels`: add --square-pixels, so that screen() can read the window's cells;
        without it the window shows the 4:3 picture, which only samples can check."""
        self.xvfb, self.table = xvfb, table
        if square_pixels and "--square-pixels" not in arguments:
            arguments = (*arguments, "--square-pixels")
        self.dir = tempfile.mkdtemp(prefix="sommen-window-")
        self.stderr_path = os.path.join(self.dir, "stderr")
        self.started = time.monotonic()
        with open(self.stderr_path, "wb") as err:
            self.proc = subprocess.Popen([os.path.abspath(binary), *arguments],
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=err, env={**xvfb.env, **(env or {})},
                                         preexec_fn=_default_termination_signals)
        self.window = self._find_window()
        xvfb.run("xdotool", "windowfocus", "--sync", str(self.window))

    def _find_window(self):
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while True:
            found = self.xvfb.run("xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$")
            ids = found.stdout.split()
            if ids:
                return int(ids[0])
            if self.proc.poll() is not None:
                raise AssertionError(f"the program ended ({self.proc.returncode}) before its "
                                     f"window opened: {self.stderr()!r}")
            if time.monotonic() > deadline:
                raise AssertionError("no window titled Sommen-raster appeared")
            time.sleep(POLL_INTERVAL)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read()

    def type(self, text):
        """Types literal text, one key at a time."""
        for ch in text:
            self.xvfb.run("xdotool", "type", "--delay", "0", "--", ch)

    def key(self, *names):
        """Presses keys by tmux name (Escape, F1, NPage, M-F1, ...), as the terminal tests do."""
        for name in names:
            self.xvfb.run("xdotool", "key", "--delay", "0", xdotool_key(name))

    def screenshot(self):
        # While a window manager reconfigures the window (a resize, full screen) xwd can find
        # it unreadable, or read it in another format, for a moment: a few tries.
        for attempt in range(SCREENSHOT_TRIES):
            last = attempt == SCREENSHOT_TRIES - 1
            result = subprocess.run(["xwd", "-id", str(self.window), "-silent"],
                                    env=self.xvfb.env, capture_output=True, timeout=30)
            if result.returncode != 0:
                if last:
                    result.check_returncode()
            else:
                try:
                    return Screenshot(result.stdout)
                except RuntimeError:
                    if last:
                        raise
            time.sleep(POLL_INTERVAL)

    def geometry(self):
        shot = self.screenshot()
        return shot.width, shot.height

    def screen(self):
        return read_screen(self.table, self.screenshot())

    def wait(self, predicate, timeout=10.0, what="the expected screen"):
        deadline = time.monotonic() + timeout
        while True:
            scr = self.screen()
            if predicate(scr):
                return scr
            if self.proc.poll() is not None:
                raise AssertionError(f"the program ended ({self.proc.returncode}) waiting for "
                                     f"{what}; screen was:\n{scr}")
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; window showed:\n{scr}")
            time.sleep(POLL_INTERVAL)

    def wait_row(self, r, text, timeout=10.0):
        return self.wait(lambda scr: text in scr.row(r), timeout, f"row {r} to contain {text!r}")

    def wait_exit(self, timeout=5.0):
        """The exit status, or minus the signal that ended the program."""
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end") from None

    def window_gone(self):
        found = self.xvfb.run("xdotool", "search", "--name", f"^{TITLE}$")
        return not found.stdout.split()

    def press_close_button(self):
        send_delete_window(self.xvfb.display, self.window)


def run_window_test(function):
    """Runs function(binary, table_tool) with both named on the command line; status 0 or 1."""
    import traceback
    if len(sys.argv) < 3:
        print(f"usage: {sys.argv[0]} PATH-TO-sommen-raster PATH-TO-sommen_pixel_table",
              file=sys.stderr)
        sys.exit(2)
    try:
        function(sys.argv[1], PixelTable(sys.argv[2]))
    except Exception:  # noqa: BLE001 - any failure fails the test, with its traceback
        traceback.print_exc()
        sys.exit(1)
    print("1 passed, 0 failed")
    sys.exit(0)
