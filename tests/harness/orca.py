"""GNOME's screen reader Orca on a virtual X display of its own, and every word it says.

A desktop of the tests' own: Xvfb with openbox, a private session bus, the accessibility bus
(at-spi-bus-launcher, which starts the registry on it), speech-dispatcher with a configuration
of ours whose one output module writes each utterance with the time it got it to a log file (no
sound card: libao's null driver), and Orca with settings of ours in a home of its own. A browser
started on it (browser.Page, firefox.FirefoxPage with desktop=) shows its window there with its
accessibility on; keys reach it as a player's do, through the X server (xdotool), so that Orca
sees them first and decides, as it would for a player, whether the page gets them.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from harness.home import private_home
from harness.waiting import Closing, expect, wait_until
from harness.window import Xvfb, start_window_manager

START_TIMEOUT = 30.0
SPEECH_TIMEOUT = 15.0
# Orca speaks a key's words in several utterances, some of them a moment apart (a live region's
# after the page has changed): a key's words are all in once nothing more came for this long.
QUIET_AFTER = 1.5
AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# pyatspi is Debian's (python3-pyatspi): its Python, whichever runs the tests.
SYSTEM_PYTHON = "/usr/bin/python3"
ATSPI_TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_tree.py")
ORCA_LAUNCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launch.py")

# What Orca needs set: speech through speech-dispatcher, no braille, no tutorial or learn-mode
# prompts and no first-run set-up. Everything else is as a new user finds it (key echo and the
# verbose level included), since the words checked are the ones a new player hears.
ORCA_SETTINGS = {
    "enableSpeech": True,
    "speechServerFactory": "speechdispatcherfactory",
    "enableBraille": False,
    "enableBrailleMonitor": False,
    "enableSpeechMonitor": False,
    "enableTutorialMessages": False,
    "enableMnemonicSpeaking": False,
}

# The one output module: each utterance after "@" and the time it came in nanoseconds since the
# epoch (time.time_ns()'s clock); an utterance of several lines goes on over the lines after.
# Its one delimiter, where the module may cut an utterance into parts, is a character the
# page's words never hold: an utterance stays whole. (The configuration's strings know no
# escapes: "\x01" would be four delimiters.) The module plays nothing, so needs no sound card.
LOGGER_MODULE = r"""GenericExecuteSynth "printf '@%s %s\\n' \"$(date +%s%N)\" \'$DATA\' >> {log}"
GenericMaxChunkLength 100000
GenericDelimiters "~"
GenericLanguage "nl" "nl" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "nl" "MALE1" "logger"
AddVoice "en" "MALE1" "logger"
"""
SPEECHD_CONF = """LogLevel 1
LogDir "{folder}"
AudioOutputMethod "libao"
DefaultModule logger
AddModule "logger" "sd_generic" "logger.conf"
DefaultLanguage "en"
"""


def tools_missing():
    """The programs this needs that the machine lacks (scripts/install-deps.sh test brings
    them)."""
    wanted = ["orca", "speech-dispatcher", "dbus-daemon", "Xvfb", "xdotool", "openbox"]
    missing = [tool for tool in wanted if shutil.which(tool) is None]
    if not os.path.exists(AT_SPI_BUS_LAUNCHER):
        missing.append("at-spi-bus-launcher (at-spi2-core)")
    return missing


class Utterance:
    def __init__(self, at_ns, text):
        self.at_ns, self.text = at_ns, text

    def __repr__(self):
        return repr(self.text)


class ScreenReader(Closing):
    """Orca running on a desktop of its own; `env` is what a program started there needs."""

    # What a browser started on the desktop takes from its environment (browser.browser_env).
    SHARED = ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "GSETTINGS_BACKEND", "GNOME_ACCESSIBILITY",
              "ACCESSIBILITY_ENABLED", "LANG", "LANGUAGE", "LC_ALL")

    def __init__(self):
        missing = tools_missing()
        expect(not missing, f"not installed: {', '.join(missing)}")
        self.processes = []
        self.temp = tempfile.mkdtemp(prefix="sommen-orca-")
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _spawn(self, command, env, name=None, **kw):
        """Starts a program of the desktop in a process group of its own, its output in a log
        of its own (`name`.log, by default the program's)."""
        name = name or os.path.basename(command[0])
        out = open(os.path.join(self.temp, name + ".log"), "a")
        proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=kw.pop(
            "stdout", out), stderr=out, start_new_session=True, **kw)
        out.close()
        self.processes.append((proc, True))
        return proc

    def _start(self):
        self.xvfb = Xvfb(width=1280, height=1024)
        home = private_home(self.temp)
        bus = os.path.join(self.temp, "session-bus")
        self.env = {**os.environ, **home, "DISPLAY": self.xvfb.display,
                    "DBUS_SESSION_BUS_ADDRESS": f"unix:path={bus}",
                    # No dconf service to start: the settings the bus launcher reads are the
                    # defaults, and Orca tells the bus itself that a screen reader runs.
                    "GSETTINGS_BACKEND": "memory",
                    # The browsers turn their accessibility on for these.
                    "GNOME_ACCESSIBILITY": "1", "ACCESSIBILITY_ENABLED": "1",
                    "LANG": "C.UTF-8", "LANGUAGE": "", "LC_ALL": "C.UTF-8"}
        self.env.pop("NO_AT_BRIDGE", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                     f"--address=unix:path={bus}"], self.env)
        wait_until(lambda: os.path.exists(bus), START_TIMEOUT, "the session bus")
        self._spawn([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], self.env)
        wait_until(self._accessibility_bus, START_TIMEOUT, "the accessibility bus", 0.1)
        self.wm = start_window_manager(self.xvfb)
        self.processes.append((self.wm, False))
        self._start_speech()
        self._start_orca()

    def _accessibility_bus(self):
        found = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True,
            timeout=10)
        return found.returncode == 0 and "unix:" in found.stdout

    def _start_speech(self):
        conf = os.path.join(self.temp, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        self.log = os.path.join(self.temp, "spoken.log")
        open(self.log, "w").close()
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(folder=self.temp))
        with open(os.path.join(conf, "modules", "logger.conf"), "w") as f:
            f.write(LOGGER_MODULE.format(log=self.log))
        # libao, should anything open it, plays into nothing.
        with open(os.path.join(self.env["HOME"], ".libao"), "w") as f:
            f.write("default_driver=null\n")
        socket = os.path.join(self.temp, "speechd.sock")
        self._spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
                     "--communication-method", "unix_socket", "--socket-path", socket,
                     "--log-dir", self.temp], self.env)
        wait_until(lambda: os.path.exists(socket), START_TIMEOUT, "speech-dispatcher's socket")
        self.env["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"

    def _start_orca(self):
        prefs = os.path.join(self.temp, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": ORCA_SETTINGS,
                       "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, f)
        # SOMMEN_ORCA_DEBUG=file: Orca's own account of what it heard and said, kept there.
        debug = os.environ.get("SOMMEN_ORCA_DEBUG")
        self.orca = self._spawn([SYSTEM_PYTHON, ORCA_LAUNCH, prefs, *([debug] if debug else [])],
                                self.env, name="orca")
        # Its first words say that it has started and listens.
        self.wait_said(lambda u: True, START_TIMEOUT, "Orca's first words", since=0)
        self.wait_quiet()

    def key(self, *names):
        """Presses keys (xdotool's names) as the player does; returns the time (time.time_ns)
        just before the first went."""
        at = time.time_ns()
        subprocess.run(["xdotool", "key", "--delay", "60", *names], env=self.env, check=True,
                       timeout=30)
        return at

    def type(self, text):
        at = time.time_ns()
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True,
                       timeout=30)
        return at

    def spoken(self, since=0):
        """Every utterance logged at or after time `since` (ns)."""
        out = []
        with open(self.log, encoding="utf-8", errors="replace") as f:
            for line in f:
                stamp, _, text = line.rstrip("\n").partition(" ")
                if stamp.startswith("@") and stamp[1:].isdigit():
                    out.append(Utterance(int(stamp[1:]), text))
                elif out:
                    out[-1].text += "\n" + line.rstrip("\n")
        return [u for u in out if u.at_ns >= since]

    def mark(self):
        return time.time_ns()

    def wait_said(self, check, timeout=SPEECH_TIMEOUT, what="the words", since=None):
        """Waits for an utterance since `since` for which check() holds; returns it."""
        since = self.mark() if since is None else since
        return wait_until(lambda: next((u for u in self.spoken(since) if check(u)), None),
                          timeout, what, 0.05,
                          lambda: f"Orca said: {[u.text for u in self.spoken(since)]}")

    def wait_quiet(self, quiet=QUIET_AFTER, timeout=SPEECH_TIMEOUT):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        def still():
            last = self.spoken()
            latest = last[-1].at_ns if last else 0
            return time.time_ns() - latest >= quiet * 1e9
        wait_until(still, timeout + quiet, "Orca to fall silent", 0.1)

    def words_after(self, *keys, quiet=QUIET_AFTER):
        """Presses the keys and returns what Orca said from then until it fell silent."""
        at = self.key(*keys)
        time.sleep(0.2)
        self.wait_quiet(quiet)
        return at, self.spoken(at)

    def close(self):
        # Each in a process group of its own (what it started ends with it), but the window
        # manager, which is in ours.
        for proc, group in reversed(self.processes):
            send = (lambda sig, p=proc: os.killpg(p.pid, sig)) if group else proc.send_signal
            if proc.poll() is None:
                try:
                    send(signal.SIGTERM)
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    send(signal.SIGKILL)
                    proc.wait()
                except ProcessLookupError:
                    pass
        if getattr(self, "xvfb", None):
            self.xvfb.close()
        shutil.rmtree(self.temp, ignore_errors=True)


# The page under the screen reader: opened as a player opens it, its clock frozen as the other
# page tests freeze it (the same puzzles as the in-memory console's), and every announcement
# its live regions made recorded, so that the words expected are the page's own.
RECORD = """window.sommenAnnounced = [];
new MutationObserver((changes) => {
  const regions = new Set();
  for (const change of changes) {
    const node = change.target.nodeType === 1 ? change.target : change.target.parentElement;
    const region = node && node.closest('[aria-live]:not([aria-live="off"])');
    if (region) regions.add(region);
  }
  for (const region of regions) {
    const lines = region.innerText.split('\\n').map((l) => l.trim()).filter((l) => l);
    if (lines.length) window.sommenAnnounced.push(lines);
  }
}).observe(document, {subtree: true, childList: true, characterData: true});"""

# The harness's key names (the console's, harness.game's) in xdotool's words.
XDOTOOL_KEYS = {"Esc": "Escape", "PgDn": "Next", "PgUp": "Prior", "Space": "space",
                "Enter": "Return"}


def xdotool_name(token):
    return XDOTOOL_KEYS.get(token, token)


def words(text):
    """Text as the words a listener hears: letters and digits, lower case, punctuation and line
    breaks left out (the screen reader says some signs in words, leaves others out)."""
    return " ".join(re.sub(r"[^\w]+", " ", text.lower()).split())


class Step:
    """What one key brought: the time it went, Orca's utterances until it fell silent, and the
    announcements the page made meanwhile."""

    def __init__(self, key, at_ns, said, announced):
        self.key, self.at_ns, self.said, self.announced = key, at_ns, said, announced

    @property
    def heard(self):
        return words(" ".join(u.text for u in self.said))

    def first_ms(self, text=None):
        """Milliseconds from the key to the first utterance that holds `text` (any, without)."""
        for u in self.said:
            if text is None or words(text) in words(u.text):
                return (u.at_ns - self.at_ns) / 1e6
        return None

    def __repr__(self):
        return f"{self.key}: {[u.text for u in self.said]}"


class ReaderPage(Closing):
    """The site in `browser` ("firefox" or "chromium") on the screen reader's desktop."""

    def __init__(self, reader, browser, site, screens):
        from harness.browser import Page
        from harness.clock import FROZEN_PAGE_CLOCK
        from harness.firefox import FirefoxPage

        self.reader, self.browser = reader, browser
        if browser == "firefox":
            self.page = FirefoxPage(site, screens, desktop=reader)
            for script in (FROZEN_PAGE_CLOCK, RECORD):
                self.page.call("script.addPreloadScript",
                               functionDeclaration=f"() => {{ {script} }}")
        else:
            self.page = Page(site, screens, desktop=reader)
            for script in (FROZEN_PAGE_CLOCK, RECORD):
                self.page.call("Page.addScriptToEvaluateOnNewDocument", source=script)
        self.keys = []

    def open(self):
        """Types the page's address into the browser's address bar and Enter, as a player
        does; waits for the title screen and for Orca to finish what it reads. Returns the
        Step of that Enter."""
        self.reader.key("ctrl+l")
        self.reader.type(self.page.url)
        self.reader.wait_quiet(0.5)
        at = self.reader.key("Return")
        self.page.title_screen()
        self.keys = []
        self.reader.wait_quiet()
        return Step("Enter", at, self.reader.spoken(at), self.page.evaluate(
            "window.sommenAnnounced"))

    def press(self, key, quiet=QUIET_AFTER):
        """Presses one key (the console's name for it); returns its Step once Orca is quiet."""
        before = self.page.evaluate("window.sommenAnnounced.length")
        at, said = self.reader.words_after(xdotool_name(key), quiet=quiet)
        self.keys.append(key)
        announced = self.page.evaluate(f"window.sommenAnnounced.slice({before})")
        return Step(key, at, said, announced)

    def shows(self, want, what):
        """Waits for the canvas to show the screen `want` (harness.screen.ConsoleScreen)."""
        return self.page.wait_screen(what, lambda s: not s.differences(want), timeout=10)

    def evaluate(self, expression):
        return self.page.evaluate(expression)

    def accessible_objects(self):
        """The page's accessible objects as the screen reader finds them (atspi_tree.py)."""
        name = "firefox" if self.browser == "firefox" else "chrom"
        found = subprocess.run([SYSTEM_PYTHON, ATSPI_TREE, name], env=self.reader.env,
                               capture_output=True, text=True, timeout=120)
        expect(found.returncode == 0, f"atspi_tree.py: {found.stderr[-2000:]}")
        return json.loads(found.stdout)

    def close(self):
        self.page.close()
