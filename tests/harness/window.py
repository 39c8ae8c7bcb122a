"""The built program's window under Xvfb, driven with xdotool, its screenshots read back into
cells (harness.pixels) as the same Screen the terminal's tests read, so that their checks serve
the window too."""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

from harness.home import private_home
from harness.pixels import Screenshot, page_problems, read_screen
from harness.waiting import Closing, expect, wait_screen, wait_until

TITLE = "Sommen-raster"
XVFB_START_TIMEOUT = 10.0
WINDOW_TIMEOUT = 10.0
WM_START_TIMEOUT = 10.0
PAGE_TIMEOUT = 10.0
POLL_INTERVAL = 0.05
SCREENSHOT_TRIES = 5
# A resize of a large window may take the X server a while.
RESIZE_TIMEOUT = 60.0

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


class Xvfb(Closing):
    """A virtual X server of its own, on the first free display number (-displayfd); `depth`
    bits a pixel, and any further Xvfb arguments."""

    def __init__(self, width=1600, height=1000, depth=24, arguments=()):
        for tool in ("Xvfb", "xdotool", "xwd"):
            if shutil.which(tool) is None:
                raise RuntimeError(f"{tool} is not installed")
        # Everything started on the display (the program, the window manager, xdotool) shares
        # a home of the display's own.
        self.dir = tempfile.mkdtemp(prefix="sommen-xvfb-")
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
        self.env = {**os.environ, **private_home(self.dir), "DISPLAY": self.display}
        self.env.pop("WAYLAND_DISPLAY", None)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    def run(self, *command):
        return subprocess.run(list(command), env=self.env, capture_output=True, text=True,
                              timeout=30)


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


def bind_glyphs(display, glyphs):
    """Puts each glyph on a key of its own, for good: a keyboard layout that types it. (xdotool's
    own stand-in key for a glyph the layout lacks is taken back before the program reads it.)
    The names of the keys, for xdotool."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_int)]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_int)]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    expect(connection, f"cannot open display {display}")
    low, high = ctypes.c_int(), ctypes.c_int()
    x11.XDisplayKeycodes(connection, ctypes.byref(low), ctypes.byref(high))
    per_key = ctypes.c_int()
    count = high.value - low.value + 1
    table = x11.XGetKeyboardMapping(connection, low.value, count, ctypes.byref(per_key))
    free = [low.value + k for k in range(count)
            if not any(table[k * per_key.value + i] for i in range(per_key.value))]
    x11.XFree(table)
    expect(len(free) >= len(glyphs), "no free key codes")
    names = []
    for keycode, glyph in zip(free, glyphs):
        keysym = (ctypes.c_ulong * 1)(0x1000000 + ord(glyph))  # a Unicode keysym
        x11.XChangeKeyboardMapping(connection, keycode, 1, keysym, 1)
        names.append(f"U{ord(glyph):04X}")
    x11.XSync(connection, 0)
    x11.XCloseDisplay(connection)
    return names


def default_termination_signals():
    """In the child: a test started in the background (where the shell ignores SIGINT and
    SIGQUIT) still starts the game as a player would, with every signal at its default."""
    for number in (signal.SIGINT, signal.SIGQUIT, signal.SIGHUP, signal.SIGTERM):
        signal.signal(number, signal.SIG_DFL)


def _with_stderr_closed():
    default_termination_signals()
    os.close(2)


class WindowSession(Closing):
    """The program in its window on an Xvfb display, driven with xdotool."""

    def __init__(self, binary, xvfb, table, arguments=("--window",), env=None,
                 square_pixels=True, stderr_closed=False, launcher=()):
        """`square_pixels`: add --square-pixels, so that screen() can read the window's cells;
        without it the window shows the 4:3 picture, which only samples can check.
        `stderr_closed`: the program's descriptor 2 closed, as `2>&-` leaves it. `launcher`:
        what starts the program (("wine",) for the Windows program)."""
        self.xvfb, self.table = xvfb, table
        if square_pixels and "--square-pixels" not in arguments:
            arguments = (*arguments, "--square-pixels")
        self.dir = tempfile.mkdtemp(prefix="sommen-window-")
        self.stderr_path = None if stderr_closed else os.path.join(self.dir, "stderr")
        self.started = time.monotonic()
        with open(self.stderr_path or os.devnull, "wb") as err:
            self.proc = subprocess.Popen([*launcher, os.path.abspath(binary), *arguments],
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=err, env={**xvfb.env, **(env or {})},
                                         preexec_fn=_with_stderr_closed if stderr_closed
                                         else default_termination_signals)
        self.window = self._find_window()
        xvfb.run("xdotool", "windowfocus", "--sync", str(self.window))

    def _find_window(self):
        def found():
            ids = self.xvfb.run("xdotool", "search", "--onlyvisible", "--name",
                                f"^{TITLE}$").stdout.split()
            if not ids and self.proc.poll() is not None:
                raise AssertionError(f"the program ended ({self.proc.returncode}) before its "
                                     f"window opened: {self.stderr()!r}")
            return int(ids[0]) if ids else None

        return wait_until(found, WINDOW_TIMEOUT, "a window titled Sommen-raster", POLL_INTERVAL)

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    def stderr(self):
        if self.stderr_path is None:
            return b"(closed)"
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

    def x_size(self):
        """The window's size as the X server has it (without reading its pixels)."""
        out = self.xvfb.run("xdotool", "getwindowgeometry", "--shell", str(self.window)).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def resize(self, size, timeout=RESIZE_TIMEOUT):
        """Has the X server resize the window and waits until it has that size."""
        self.xvfb.run("xdotool", "windowsize", str(self.window), *map(str, size))
        wait_until(lambda: self.x_size() == size, timeout, f"the window at {size}", 0.05,
                   lambda: f"it is {self.x_size()}")

    def geometry(self):
        shot = self.screenshot()
        return shot.width, shot.height

    def screen(self):
        return read_screen(self.table, self.screenshot())

    def wait(self, predicate, timeout=10.0, what="the expected screen"):
        return wait_screen(self.screen, predicate, timeout, what, POLL_INTERVAL,
                           still_running=lambda: self.proc.poll() is None)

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


def start_window_manager(xvfb):
    """openbox on the display; the caller ends it."""
    expect(shutil.which("openbox") is not None, "openbox is not installed")
    wm = subprocess.Popen(["openbox"], env=xvfb.env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The desktop number is the window manager's to publish: there once it has started.
    wait_until(lambda: xvfb.run("xdotool", "get_desktop").returncode == 0, WM_START_TIMEOUT,
               "openbox to start", 0.05)
    return wm


def expect_page(s, table, reference, points, what):
    """Waits for the window's 4:3 picture to show the page in square pixels `reference` at the
    sampled `points` (harness.pixels.samples), in the right place and shape; returns the shot."""
    last = {}

    def whole():
        last["shot"] = s.screenshot()
        last["problems"] = page_problems(table, last["shot"], reference, points)
        return not last["problems"]

    wait_until(whole, PAGE_TIMEOUT, what, 0.1, lambda: (
        f"{last['shot'].width} x {last['shot'].height}: {len(last['problems'])} problems:\n" +
        "\n".join(last["problems"][:20])))
    return last["shot"]
