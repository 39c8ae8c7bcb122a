"""A desktop's own terminal programs (xterm, GNOME Terminal, ...) run for real under Xvfb, with a
home, a runtime folder and, where asked, a D-Bus session of their own, so that their settings are
the test's and never the user's; keys typed with xdotool as a player types them."""

import os
import shutil
import subprocess
import tempfile

from harness.pixels import Screenshot
from harness.waiting import Closing, expect, wait_until
from harness.window import Xvfb

WINDOW_TIMEOUT = 30.0
BUS_START_TIMEOUT = 10.0
# The user's own sessions and settings, and what a terminal the tests run in says of itself.
LEFT_OUT = ("DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
            "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE",
            "XDG_CURRENT_DESKTOP", "TMUX", "TMUX_PANE", "STY", "TERM", "COLORTERM",
            "VTE_VERSION", "XTERM_VERSION", "NO_COLOR", "LC_ALL", "LC_CTYPE",
            "GNOME_TERMINAL_SCREEN", "GNOME_TERMINAL_SERVICE")


class Desktop(Closing):
    """An X server, a home and (with `bus`) a D-Bus session of their own."""

    def __init__(self, bus=False):
        self.dir = tempfile.mkdtemp(prefix="sommen-desktop-")
        self.home = os.path.join(self.dir, "home")
        runtime = os.path.join(self.dir, "run")
        os.mkdir(self.home)
        os.mkdir(runtime, 0o700)
        self.log_path = os.path.join(self.dir, "programs.log")
        self.log = open(self.log_path, "w")
        self.processes = []
        self.bus = None
        self.x = Xvfb()
        self.env = {k: v for k, v in self.x.env.items() if k not in LEFT_OUT}
        # GNOME Terminal refuses to start in a locale that is not UTF-8; the accessibility bus
        # would be one more session to start and end.
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8",
                        GDK_BACKEND="x11", NO_AT_BRIDGE="1")
        if bus:
            self._start_bus()

    def _start_bus(self):
        if shutil.which("dbus-daemon") is None:
            raise RuntimeError("dbus-daemon is not installed")
        self.bus = subprocess.Popen(
            # Its socket in our folder: the session's default, /tmp, would outlive it.
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
             "--address=unix:dir=" + self.dir],
            env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=self.log, text=True)
        address = self.bus.stdout.readline().strip()
        expect(address, "the D-Bus session did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def shell(self, script):
        """Runs a shell script as a player would run it in a terminal of this desktop."""
        result = subprocess.run(["sh", "-c", script], env=self.env, capture_output=True,
                                text=True, timeout=30, cwd=self.home)
        expect(result.returncode == 0,
               f"{script!r} failed ({result.returncode}): {result.stdout}{result.stderr}")

    def start(self, command):
        """A program of this desktop, its output in the log."""
        if shutil.which(command[0]) is None:
            raise RuntimeError(f"{command[0]} is not installed")
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=self.log, stderr=self.log, cwd=self.home)
        self.processes.append(process)
        return process

    def log_text(self):
        self.log.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read()[-3000:]

    def window(self, title):
        """The visible window of that title, once it is there, with the keyboard's focus."""
        def visible():
            return self.x.run("xdotool", "search", "--onlyvisible", "--name", title).stdout.split()

        found = wait_until(visible, WINDOW_TIMEOUT, f"a window titled {title!r}", 0.1,
                           lambda: f"the programs said:\n{self.log_text()}")
        window = found[0]
        self.x.run("xdotool", "windowfocus", "--sync", window)
        return window

    def keys(self, *names):
        """Keys by their X names, through the X server as a keyboard types them."""
        result = self.x.run("xdotool", "key", *names)
        expect(result.returncode == 0, f"xdotool key {names}: {result.stderr}")

    def screenshot(self, window):
        shot = subprocess.run(["xwd", "-id", window, "-silent"], env=self.x.env,
                              capture_output=True, timeout=30)
        expect(shot.returncode == 0, f"xwd failed: {shot.stderr}")
        return Screenshot(shot.stdout)

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # The programs the bus started (a terminal's server, dconf's) end with their display
        # and their bus.
        self.x.close()
        if self.bus is not None:
            self.bus.terminate()
            self.bus.wait()
            self.bus.stdout.close()
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)
