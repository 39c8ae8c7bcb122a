"""The front ends, each behind one driver: start the program, press keys, read its screen, wait
for its end. A scenario written against these methods plays the same on every front end; a new
front end joins the conformance tests by writing a driver with them.

    start(arguments=(), glyphs=())
                          the program started (with the clock on the wall frozen at noon, and
                          its sound recorded where the front end can record it); `glyphs`:
                          those the test will type, for a front end that must give them keys
    key(*names), type(text)
                          keys by the in-memory console's names (Esc, Enter, Space, F1, Up,
                          PgDn, ...; "M-F1" for Alt+F1), and text typed a character a key
    type_glyph(glyph, altgr)
                          a glyph typed as a layout types it (with AltGr or without); False
                          where the front end cannot type it so
    screen()              what it shows, as a harness.screen.Screen
    wait(predicate, timeout, what)
                          polls screen() until predicate holds
    wait_exit(timeout)    the exit status once the program has ended
    sounds()              the sounds it has made that have ended, as (frames, rate) each;
                          None where the front end cannot hear them
    audio_opened()        whether the program has opened its audio (or loaded a library for
                          it); None where the front end cannot tell
    close()

`takes_arguments`: the program takes a command line; `draws_cursor`: the cursor is the program's
own, blinking, rather than a terminal's; `click_slack`: how many frames a recorded key click may
differ from its length."""

import os
import shlex
import shutil
import tempfile

from harness.browser import ALT, CTRL, NOTICE, Page, scheduled_runs, type_text
from harness.clock import FROZEN_PAGE_CLOCK, frozen_clock
from harness.firefox import FirefoxPage
from harness.pixels import PixelTable
from harness.sound import RATE, disk_audio, disk_sounds
from harness.tmux import Session
from harness.waiting import expect, wait_for, wait_screen
from harness.window import WindowSession, Xvfb, bind_glyphs
from harness.wine import alsa_recording, recorded_sounds, recording_line, wine_settings

# The console's key names in tmux's words (the window's driver reads these too).
TMUX_KEYS = {"Esc": "Escape", "PgUp": "PPage", "PgDn": "NPage"}
# Glyphs typed with AltGr on the German layout, by xdotool's names of them ("←" on Z, "€" on E:
# xdotool finds the key and its level).
GERMAN_ALTGR = {"←": "leftarrow", "€": "EuroSign"}


def tmux_key(name):
    if name.startswith("M-"):
        return "M-" + tmux_key(name[2:])
    return TMUX_KEYS.get(name, name)


def sdl_mapped(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return any("libSDL2" in line for line in maps)


class _Native:
    """The built program on this machine, driven through a session that takes tmux's key
    names (harness.tmux.Session, harness.window.WindowSession); its sound recorded by SDL's disk
    driver into a folder of the driver's own."""

    takes_arguments = True
    click_slack = RATE / 200
    timeout = 10.0
    session = folder = None

    def _recording(self):
        self.folder = tempfile.mkdtemp(prefix="sommen-conformance-")
        self.sound = os.path.join(self.folder, "sound.f32")
        return {**frozen_clock(), **disk_audio(self.sound)}

    def key(self, *names):
        self.session.key(*(tmux_key(name) for name in names))

    def type(self, text):
        self.session.type(text)

    def screen(self):
        return self.session.screen()

    def wait(self, predicate, timeout=timeout, what="the expected screen"):
        return self.session.wait(predicate, timeout, what)

    def sounds(self):
        return disk_sounds(self.sound)

    def audio_opened(self):
        return os.path.exists(self.sound)

    def close(self):
        if self.session is not None:
            self.session.close()
        if self.folder is not None:
            shutil.rmtree(self.folder, ignore_errors=True)


class TerminalDriver(_Native):
    """The program in tmux."""

    name = "terminal"
    draws_cursor = False

    def __init__(self, options):
        self.binary = options.binary

    def start(self, arguments=(), glyphs=()):
        command = " ".join(shlex.quote(a) for a in (self.binary, *arguments))
        self.session = Session(self.binary, env=self._recording(), command=command)

    def type_glyph(self, glyph, altgr):
        if altgr:
            return False  # the terminal sends the glyph's bytes, however it was typed
        self.session.type(glyph)
        return True

    def wait_exit(self, timeout=5.0):
        return self.session.wait_exit(timeout)

    def audio_opened(self):
        # Only sound loads SDL here.
        return super().audio_opened() or sdl_mapped(self.session.pane_pid())


class WindowDriver(_Native):
    """The program's window under Xvfb, in square pixels so that its cells read back."""

    name = "window"
    draws_cursor = True
    xvfb = None

    def __init__(self, options):
        self.binary, self.table = options.binary, options.pixel_table
        self.bound = {}

    def start(self, arguments=(), glyphs=()):
        self.xvfb = Xvfb()
        if glyphs:
            # The German layout, which has some with AltGr, and a key of its own for each of
            # the others, before the program reads the keyboard: xdotool's own stand-in key
            # for a glyph the layout lacks is taken back before the program reads it.
            layout = self.xvfb.run("setxkbmap", "de")
            expect(layout.returncode == 0, f"setxkbmap de: {layout.stderr}")
            others = [glyph for glyph in glyphs if glyph not in GERMAN_ALTGR]
            self.bound = dict(zip(others, bind_glyphs(self.xvfb.display, others)))
        self.session = WindowSession(self.binary, self.xvfb, self.table,
                                     arguments=("--window", *arguments), env=self._recording())

    def type_glyph(self, glyph, altgr):
        if altgr != (glyph in GERMAN_ALTGR):
            return False  # the layout types it the other way only
        key = GERMAN_ALTGR[glyph] if altgr else self.bound[glyph]
        self.xvfb.run("xdotool", "key", "--delay", "0", key)
        return True

    def wait_exit(self, timeout=5.0):
        """The exit status; the window must be gone and nothing on stderr."""
        status = self.session.wait_exit(timeout)
        expect(self.session.window_gone(), "the window stayed open")
        expect(self.session.stderr() == b"", f"stderr: {self.session.stderr()!r}")
        return status

    def close(self):
        super().close()
        if self.xvfb is not None:
            self.xvfb.close()


class WineConsoleDriver(_Native):
    """The Windows console program (--binary names the .exe) under Wine, in Wine's console in
    tmux; Wine's prefix where WINEPREFIX says, else in the program's own home. Its sound is
    recorded by ALSA under Wine's sound driver."""

    name = "wincon"
    draws_cursor = False
    timeout = 20.0  # Wine's start takes seconds

    def __init__(self, options):
        self.binary = options.binary

    def start(self, arguments=(), glyphs=()):
        self.folder = tempfile.mkdtemp(prefix="sommen-conformance-")
        self.sound = os.path.join(self.folder, "sound.raw")
        prefix = os.environ.get("WINEPREFIX") or os.path.join(self.folder, "wine-prefix")
        line = recording_line(self.binary, self.sound, arguments)
        self.session = Session(self.binary, env={**frozen_clock(), **wine_settings(prefix)},
                               command=f"bash -c {shlex.quote(line)}")

    def type_glyph(self, glyph, altgr):
        if altgr:
            return False  # the terminal around Wine sends the glyph's bytes, however it was typed
        self.session.type(glyph)
        return True

    def wait_exit(self, timeout=10.0):
        return self.session.wait_exit(timeout)

    def sounds(self):
        return [(len(run), RATE) for run in recorded_sounds(self.sound)]


class WineWindowDriver(WindowDriver):
    """The Windows program's window (--binary names the .exe, SDL2.dll beside it) under Wine on
    Xvfb, drawn by SDL's Windows driver through Wine's; Wine's prefix where WINEPREFIX says,
    else in the program's own folder. Its sound is recorded by ALSA under Wine's sound driver."""

    name = "winwindow"
    timeout = 20.0  # Wine's start takes seconds

    def start(self, arguments=(), glyphs=()):
        self.xvfb = Xvfb()
        self.folder = tempfile.mkdtemp(prefix="sommen-conformance-")
        self.sound = os.path.join(self.folder, "sound.raw")
        with open(os.path.join(self.xvfb.env["HOME"], ".asoundrc"), "w") as f:
            f.write(alsa_recording(self.sound) + "\n")
        prefix = os.environ.get("WINEPREFIX") or os.path.join(self.folder, "wine-prefix")
        self.session = WindowSession(self.binary, self.xvfb, self.table,
                                     arguments=("--window", *arguments),
                                     env={**frozen_clock(), **wine_settings(prefix)},
                                     launcher=("wine",))

    def type_glyph(self, glyph, altgr):
        return False  # Wine's keyboard is the X server's US layout, read once as it starts

    def wait_exit(self, timeout=10.0):
        """The exit status; the window must be gone and nothing on stderr but Wine's own lines
        (it says so when it sets a new prefix up)."""
        status = self.session.wait_exit(timeout)
        expect(self.session.window_gone(), "the window stayed open")
        lines = self.session.stderr().decode(errors="replace").splitlines()
        others = [line for line in lines if not line.startswith("wine: ")]
        expect(not others, f"stderr: {others!r}")
        return status

    def sounds(self):
        return [(len(run), RATE) for run in recorded_sounds(self.sound)]

    def audio_opened(self):
        return None  # Wine opens its sound driver whether the game plays or not


class _PageDriver:
    """The web page, with the clock on the wall frozen before the page's scripts run."""

    takes_arguments = False
    draws_cursor = True
    click_slack = 0
    timeout = 20.0

    def __init__(self, options):
        self.site, self.screens = options.site, options.screens
        self.page = None
        self.runs = []

    def start(self, arguments=(), glyphs=()):
        expect(not arguments, "the page takes no command line")
        self.page = self._open()
        self.page.open()
        self.page.evaluate("window.sommenRaster.scheduled = []")

    def key(self, *names):
        for name in names:
            if name.startswith("M-"):
                self.page.type(name[2:], ALT)
            else:
                self.page.type(name)

    def type(self, text):
        for ch in text:
            self.page.type("Space" if ch == " " else ch)

    def screen(self):
        return self.page.screen()

    def wait(self, predicate, timeout=timeout, what="the expected screen"):
        return wait_screen(self.page.screen, predicate, timeout, what, 0.05)

    def wait_exit(self, timeout=timeout):
        """0 once the program has ended as it ends on "9": the screen cleared to light grey on
        black, no cursor, and the end notice that a key or a touch starts it again."""
        self.wait(lambda s: all(row == " " * 80 for row in s.rows) and
                  all(c == "00" * 80 for c in s.colours) and s.cursor is None, timeout,
                  "the screen cleared to light grey on black")
        wait_for("the end notice", lambda: self.page.evaluate(f"!{NOTICE}.hidden"), timeout)
        text = self.page.evaluate(f"{NOTICE}.innerText")
        return 0 if "beëindigd" in text and "opnieuw" in text else text

    def sounds(self):
        """The sounds handed to Web Audio that have played out. The page keeps only its last
        slices: they are taken from it each time."""
        for start, rate, length in scheduled_runs(self.page):
            if self.runs and self.runs[-1][0] + self.runs[-1][2] == start:
                start, _, before = self.runs.pop()
                length += before
            self.runs.append((start, rate, length))
        self.page.evaluate("window.sommenRaster.scheduled.length = 0")
        played = self.page.evaluate("(a => a ? a.currentTime * a.sampleRate : 0)"
                                    "(window.sommenRaster.audio)")
        return [(length, rate) for start, rate, length in self.runs if start + length <= played]

    def audio_opened(self):
        return None

    def close(self):
        if self.page is not None:
            self.page.close()


class ChromiumDriver(_PageDriver):
    name = "chromium"

    def _open(self):
        page = Page(self.site, self.screens)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=FROZEN_PAGE_CLOCK)
        return page

    def type_glyph(self, glyph, altgr):
        # Ctrl+Alt is AltGr on Windows' layouts.
        type_text(self.page, glyph, ALT | CTRL if altgr else 0)
        return True


class FirefoxDriver(_PageDriver):
    name = "firefox"

    def sounds(self):
        return None  # headless Firefox's audio never starts running without a sound device

    def _open(self):
        page = FirefoxPage(self.site, self.screens)
        page.call("script.addPreloadScript", functionDeclaration=f"() => {FROZEN_PAGE_CLOCK}")
        expect("Firefox" in page.evaluate("navigator.userAgent"), "not Firefox")
        return page

    def type_glyph(self, glyph, altgr):
        held = ["\ue009", "\ue00a"] if altgr else []  # Ctrl and Alt
        actions = ([{"type": "keyDown", "value": v} for v in held] +
                   [{"type": "keyDown", "value": glyph}, {"type": "keyUp", "value": glyph}] +
                   [{"type": "keyUp", "value": v} for v in reversed(held)])
        self.page.call("input.performActions", context=self.page.context,
                       actions=[{"type": "key", "id": "keyboard", "actions": actions}])
        return True


DRIVERS = {driver.name: driver for driver in
           (TerminalDriver, WindowDriver, ChromiumDriver, FirefoxDriver, WineConsoleDriver,
            WineWindowDriver)}
# Those played when --frontend names none: the Windows program is built apart (make windows).
DEFAULT_DRIVERS = ["terminal", "window", "chromium", "firefox"]


class Options:
    """What the drivers start: the built program, the renderer's pixel table, the site and the
    screens tool."""

    def __init__(self, binary, pixel_table, site, screens):
        self.binary = binary and os.path.abspath(binary)
        self._pixel_table = pixel_table
        self._table = None
        self.site, self.screens = site, screens

    @property
    def pixel_table(self):
        if self._table is None:
            self._table = PixelTable(self._pixel_table)
        return self._table

