"""Drives the web page in headless Chromium over the DevTools protocol and reads its canvas back.

A small client of our own: the site is served from 127.0.0.1 on a free port, Chromium is started
with a fresh profile, and one WebSocket carries the protocol (the standard library only).
"""

import base64
import http.server
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

from harness.home import private_home
from harness.screen import ConsoleScreen, console_screen, run_screens
from harness.waiting import Closing, expect, wait_for, wait_screen

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "scripts", "serve.py")
WIDTH, HEIGHT = 720, 400

# DevTools' modifier bits.
ALT, CTRL, META, SHIFT = 1, 2, 4, 8

# What Chromium needs to type a key: its DOM name, code, Windows key code and the text it types.
NAMED_KEYS = {
    "Esc": ("Escape", "Escape", 27, ""),
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Space": (" ", "Space", 32, " "),
    "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Down": ("ArrowDown", "ArrowDown", 40, ""),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "PgUp": ("PageUp", "PageUp", 33, ""),
    "PgDn": ("PageDown", "PageDown", 34, ""),
    "Home": ("Home", "Home", 36, ""),
    "Tab": ("Tab", "Tab", 9, ""),
}
for n in range(1, 13):
    NAMED_KEYS[f"F{n}"] = (f"F{n}", f"F{n}", 111 + n, "")


def key_fields(token):
    """DevTools' fields for a key token: a named key above, a digit or a letter."""
    if token in NAMED_KEYS:
        key, code, vk, text = NAMED_KEYS[token]
    elif token.isdigit():
        key, code, vk, text = token, f"Digit{token}", ord(token), token
    elif token.isalpha() and len(token) == 1:
        key, code, vk, text = token, f"Key{token.upper()}", ord(token.upper()), token
    else:
        raise ValueError(f"no key {token!r}")
    return {"key": key, "code": code, "windowsVirtualKeyCode": vk, "text": text}


def browser_env(temp, desktop=None):
    """A browser's environment: a home of its own in `temp`; on `desktop`, its display, its
    session bus (where the accessibility bus is found) and its accessibility switched on."""
    env = {**os.environ, **private_home(temp)}
    if desktop is not None:
        env.update({name: desktop.env[name] for name in desktop.SHARED})
        env.pop("NO_AT_BRIDGE", None)
    return env


def chromium_binary():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no Chromium found (scripts/install-deps.sh installs it)")


def first_line(path):
    """The file's first line, stripped; "" while there is no such file yet."""
    try:
        with open(path) as f:
            return f.readline().strip()
    except FileNotFoundError:
        return ""


class WebSocket:
    """The client side of RFC 6455, enough for DevTools: masked text frames out, any frames in."""

    def __init__(self, url):
        assert url.startswith("ws://")
        host_port, _, path = url[len("ws://"):].partition("/")
        host, _, port = host_port.partition(":")
        self.sock = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise RuntimeError("DevTools closed the connection during the handshake")
            response += chunk
        head, _, self.buffer = response.partition(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise RuntimeError(f"DevTools refused the WebSocket: {head[:200]!r}")

    def send(self, text):
        payload = text.encode()
        header = bytearray([0x81])
        if len(payload) < 126:
            header.append(0x80 | len(payload))
        elif len(payload) < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(bytes(header) + mask + masked)

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise RuntimeError("DevTools closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 0x9:  # ping: answer and go on
                continue
            if opcode == 0x8:
                raise RuntimeError("DevTools closed the WebSocket")
            message += payload
            if first & 0x80:
                return message.decode()

    def close(self):
        self.sock.close()


class Page(Closing):
    """One tab of a fresh headless Chromium showing the site."""

    def __init__(self, site, screens, desktop=None):
        """`desktop`: a display to show the window on (harness.orca.ScreenReader: its `env`),
        with the browser's accessibility on for a screen reader; headless without one."""
        profile = self._serve(site, screens, "sommen-web-")
        shown = ["--force-renderer-accessibility"] if desktop else ["--headless=new"]
        if desktop:
            # No offer to translate the Dutch page, which a screen reader would read out.
            os.makedirs(os.path.join(profile, "Default"))
            with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
                json.dump({"translate": {"enabled": False}}, f)
        flags = [*shown, "--remote-debugging-port=0", f"--user-data-dir={profile}",
                 "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-default-apps", "--disable-dev-shm-usage",
                 "--mute-audio",
                 "--window-size=1024,768"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        # In a process group of its own, so that its helpers end with it.
        # Its temporary folders (org.chromium.Chromium.*), its crash reporter's database (in the
        # config folder, whatever the profile) and its disk cache (in the cache folder, named
        # after the profile's) go into ours, and go with it.
        self.chromium = subprocess.Popen([chromium_binary(), *flags, "about:blank"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         start_new_session=True,
                                         env=browser_env(self.temp, desktop))
        self.browser = self.chromium
        port_file = os.path.join(profile, "DevToolsActivePort")
        port = wait_for("Chromium's DevTools port", lambda: first_line(port_file))
        targets = wait_for("a page target", lambda: [
            t for t in json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
            if t["type"] == "page"])
        self.ws = WebSocket(targets[0]["webSocketDebuggerUrl"])
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _serve(self, site, screens, prefix):
        """Serves the site from 127.0.0.1 on a free port; a temporary folder of the page's own,
        and the browser profile's path in it."""
        self.screens = screens
        self.temp = tempfile.mkdtemp(prefix=prefix)
        self.server = subprocess.Popen([sys.executable, SERVE, site, "0"], stdout=subprocess.PIPE,
                                       text=True)
        self.url = self.server.stdout.readline().strip()
        return os.path.join(self.temp, "profile")

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == self.next_id:
                error = self._error(message)
                if error:
                    raise RuntimeError(f"{method}: {error}")
                return message.get("result", {})
            if self._is_event(message):
                self.events.append(message)

    # The protocol's own words for a failed call and for an event: DevTools' here.
    @staticmethod
    def _error(message):
        return message.get("error")

    @staticmethod
    def _is_event(message):
        return "method" in message

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def visit(self, path=""):
        """Goes to the site's path, without waiting for the program (which may fail to load)."""
        self.call("Page.navigate", url=self.url + path)

    def open(self, path=""):
        self.visit(path)
        wait_for("the first frame", lambda: self.evaluate(
            "!!(window.sommenRaster && window.sommenRaster.firstFrame)"))

    def settled(self, expression):
        """expression's value, or False while a navigation or a reload replaces the document."""
        try:
            return self.evaluate(expression)
        except RuntimeError:
            return False

    def title_screen(self):
        """Waits for the first frame of the document being loaded, then for the title screen."""
        wait_for("the first frame", lambda: self.settled(
            "!!(window.sommenRaster && window.sommenRaster.firstFrame)"))
        want = self.expected()
        return self.wait_screen("the title screen", lambda s: not s.differences(want))

    def centre(self, selector):
        """The viewport's x, y at the middle of the first element `selector` picks."""
        return self.evaluate(f"(() => {{ const r = document.querySelector({selector!r})"
                             ".getBoundingClientRect(); return [r.x + r.width / 2, "
                             "r.y + r.height / 2]; })()")

    def click(self, x, y):
        """The mouse's left button pressed and released at x, y of the viewport."""
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    def click_element(self, selector):
        self.click(*self.centre(selector))

    def tap(self, x, y):
        """One finger down and up again at x, y of the viewport (touch emulation on)."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def tap_element(self, selector):
        self.tap(*self.centre(selector))

    def type(self, token, modifiers=0):
        fields = key_fields(token)
        kind = "keyDown" if fields["text"] else "rawKeyDown"
        self.call("Input.dispatchKeyEvent", type=kind, modifiers=modifiers, **fields)
        self.call("Input.dispatchKeyEvent", type="keyUp", modifiers=modifiers,
                  **{k: v for k, v in fields.items() if k != "text"})

    def canvas_rgba(self):
        data = self.evaluate("""(() => {
            // The canvas holds the page's 720 x 400 pixels a whole number of times: one of each.
            const c = document.getElementById('scherm');
            const k = c.width / 720;
            const all = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const d = new Uint8Array(720 * 400 * 4);
            for (let y = 0; y < 400; ++y)
              for (let x = 0; x < 720; ++x)
                d.set(all.subarray(((y * k) * c.width + x * k) * 4,
                                   ((y * k) * c.width + x * k) * 4 + 4), (y * 720 + x) * 4);
            let s = '';
            for (let i = 0; i < d.length; i += 0x8000)
              s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
            return btoa(s);
        })()""")
        return base64.b64decode(data)

    def screen(self):
        """The canvas read back into cells."""
        path = os.path.join(self.temp, "canvas.rgba")
        with open(path, "wb") as f:
            f.write(self.canvas_rgba())
        return ConsoleScreen(run_screens(self.screens, "decode", path))

    def expected(self, *keys):
        """The in-memory console's screen after the same keys."""
        return console_screen(*keys, tool=self.screens)

    def wait_screen(self, what, check, timeout=20.0):
        return wait_screen(self.screen, check, timeout, what, 0.05)

    def wait_row(self, row, text, timeout=20.0):
        return self.wait_screen(f"{text!r} on row {row}",
                                lambda s: text in s.rows[row - 1], timeout)

    def screenshot(self, path):
        shot = self.call("Page.captureScreenshot", format="png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def close(self):
        self._end(self.server, lambda sig: self.server.send_signal(sig))
        self._end(self.browser, lambda sig: os.killpg(self.browser.pid, sig))
        try:
            self.ws.close()
        except (OSError, AttributeError):
            pass
        shutil.rmtree(self.temp, ignore_errors=True)

    @staticmethod
    def _end(process, send):
        try:
            send(signal.SIGTERM)
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            send(signal.SIGKILL)
            process.wait()
        except ProcessLookupError:
            pass


# Typed glyphs, the scheduled audio and the audio's state, for the tests of what typed text and
# silences do.

def type_text(page, text, modifiers=0):
    """Types `text` as one key that gives it (a layout's third level, a character picker, an emoji
    keyboard): a key event with no key code of its own."""
    page.call("Input.dispatchKeyEvent", type="keyDown", modifiers=modifiers, key=text, text=text,
              unmodifiedText=text)
    page.call("Input.dispatchKeyEvent", type="keyUp", modifiers=modifiers, key=text)


def scheduled_runs(page):
    """The samples the page has handed to Web Audio since window.sommenRaster.scheduled was set
    to [], as runs of back-to-back slices: [(start frame, rate, number of samples), ...]."""
    parts = page.evaluate("window.sommenRaster.scheduled.map(x => [x.start, x.rate, "
                          "x.samples.length])")
    runs = []
    for start, rate, length in parts:
        if runs and runs[-1][0] + runs[-1][2] == start:
            runs[-1] = (runs[-1][0], rate, runs[-1][2] + length)
        else:
            runs.append((start, rate, length))
    return runs


def click_frames(rate):
    """The samples of one key click, 2 ticks of the PC's clock, at `rate`."""
    return round(2 * 65536 * rate / 1193182)


def audio_states(page):
    """The states each audio context of the page went through, in order, as the DevTools
    WebAudio domain reported them (call page.call("WebAudio.enable") before page.open())."""
    page.evaluate("0")  # takes in the events that arrived meanwhile
    states = {}
    for event in page.events:
        if event["method"] in ("WebAudio.contextCreated", "WebAudio.contextChanged"):
            context = event["params"]["context"]
            seen = states.setdefault(context["contextId"], [])
            if not seen or seen[-1] != context["contextState"]:
                seen.append(context["contextState"])
        elif event["method"] == "WebAudio.contextWillBeDestroyed":
            states.setdefault(event["params"]["contextId"], []).append("closed")
    return list(states.values())


def browser_load(page):
    """The CPU seconds and the context switches (the wake-ups) of every process of the page's
    Chromium so far, from /proc."""
    cpu, switches = 0.0, 0
    ticks = os.sysconf("SC_CLK_TCK")
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rpartition(")")[2].split()
            if int(fields[3]) != page.chromium.pid:  # the session (process group) Chromium leads
                continue
            cpu += (int(fields[11]) + int(fields[12])) / ticks
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/status") as f:
                    for line in f:
                        if line.startswith(("voluntary_ctxt_switches",
                                            "nonvoluntary_ctxt_switches")):
                            switches += int(line.split()[1])
        except (OSError, IndexError, ValueError):
            continue  # a process that ended meanwhile
    return cpu, switches


def idle_load(page, seconds):
    """The page's browser's CPU use (per cent of one core) and wake-ups a second, over `seconds`."""
    cpu0, switches0 = browser_load(page)
    start = time.monotonic()
    time.sleep(seconds)
    cpu1, switches1 = browser_load(page)
    elapsed = time.monotonic() - start
    return 100 * (cpu1 - cpu0) / elapsed, (switches1 - switches0) / elapsed


# The end of the program, and its start again, alike in Chromium and in Firefox.

NOTICE = "document.getElementById('einde')"


def end_and_start_again(page, start):
    """"9" in the main menu: the cleared screen and the end notice; then start() starts the
    program again, and the title screen comes back."""
    page.type("9")
    screen = page.wait_screen("the screen cleared to light grey on black", lambda s: all(
        row == " " * 80 for row in s.rows) and all(c == "00" * 80 for c in s.colours))
    expect(screen.cursor is None, "cursor on the cleared screen")
    wait_for("the end notice", lambda: page.evaluate(f"!{NOTICE}.hidden"))
    text = page.evaluate(f"{NOTICE}.innerText")
    expect("beëindigd" in text and "opnieuw" in text, f"notice: {text!r}")
    start()
    want = page.expected()
    page.wait_screen("the title screen again", lambda s: not s.differences(want))
    expect(page.evaluate(f"{NOTICE}.hidden"), "the end notice stays")


# A server of the site that answers one of its files wrongly.

WASM = "/sommen-raster.wasm"
SCRIPT = "/sommen-raster.js"
SLOW_RATE = 12000  # bytes a second: a slow link that still works
TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
         ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".svg": "image/svg+xml", ".ico": "image/x-icon"}


class FaultyServer:
    """The site, raw, with one path answered wrongly until `repair()`."""

    def __init__(self, site, path, fault):
        self.site, self.path, self.fault = site, path, fault
        self.released = threading.Event()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_GET(self):
                outer.answer(self)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def repair(self):
        self.fault = None
        self.released.set()

    def close(self):
        self.released.set()
        self.httpd.shutdown()
        self.httpd.server_close()

    def answer(self, handler):
        path = handler.path.split("?")[0]
        name = "index.html" if path == "/" else path.lstrip("/")
        local = os.path.join(self.site, name)
        if "/" in name or not os.path.isfile(local):
            handler.send_error(404)
            return
        with open(local, "rb") as f:
            data = f.read()
        kind = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        fault = self.fault if path == self.path else None
        if fault == "blocked":  # the connection closed without an answer
            handler.close_connection = True
            return
        if fault in (404, 500):
            handler.send_error(fault)
            return
        if fault == "truncated":
            data = data[:len(data) // 3]
        if fault == "html":  # a server that answers every path with a page
            data, kind = b"<!DOCTYPE html><title>Niet gevonden</title><p>Niets hier.</p>", \
                "text/html"
        handler.send_response(200)
        handler.send_header("Content-Type", kind)
        handler.send_header("Content-Length", str(len(data)))
        handler.send_header("Cache-Control", "no-cache")
        handler.end_headers()
        if fault == "slow":  # a slow link that keeps sending: SLOW_RATE bytes a second
            piece = SLOW_RATE // 10
            for at in range(0, len(data), piece):
                handler.wfile.write(data[at:at + piece])
                handler.wfile.flush()
                self.released.wait(0.1)  # no wait once closed
            return
        if fault == "stalled":  # the first bytes, then nothing
            handler.wfile.write(data[:1000])
            handler.wfile.flush()
            self.released.wait(60)
            handler.close_connection = True
            return
        handler.wfile.write(data)
