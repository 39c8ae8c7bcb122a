"""A home of its own for every program a test starts: what the program and the libraries it
loads write there (the PulseAudio client's runtime folder, with its link in ~/.config/pulse and
its folder in /tmp; D-Bus's address files in ~/.dbus; a window manager's log; a browser's disk
cache) goes into the test's own temporary folder, and goes with it, never into the user's."""

import contextlib
import os
import tempfile

# The desktop's folders named by the user's session point into the user's home, or at its sound
# server (XDG_RUNTIME_DIR); the tests' programs get theirs under their own home.
XDG_FOLDERS = {"XDG_CONFIG_HOME": ".config", "XDG_CACHE_HOME": ".cache",
               "XDG_DATA_HOME": ".local/share", "XDG_STATE_HOME": ".local/state",
               "XDG_RUNTIME_DIR": "run"}


def private_home(folder):
    """The variables that give a program `folder` as its temporary folder and a home in it; a
    shell started with them keeps no history file, and a program no session bus."""
    home = os.path.join(folder, "home")
    os.makedirs(home, mode=0o700, exist_ok=True)
    # No session bus, and none started on demand: without an address, libdbus (in SDL2, in
    # the browsers) launches a bus of its own for the display, whose socket stays in /tmp.
    env = {"HOME": home, "TMPDIR": folder, "HISTFILE": "",
           "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(folder, "no-session-bus")}
    for name, path in XDG_FOLDERS.items():
        env[name] = os.path.join(home, path)
    # Only its owner may use a runtime folder (PulseAudio refuses one that others can read).
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    return env


@contextlib.contextmanager
def throwaway_home():
    """(home, temporary folder): empty folders that stand in for the user's while the block
    runs, for a test to see what the programs it starts leave there. Other tests running
    meanwhile do not count."""
    saved = {name: os.environ.get(name) for name in ("TMPDIR", "HOME", *XDG_FOLDERS)}
    with tempfile.TemporaryDirectory(prefix="sommen-tmpdir-") as private, \
            tempfile.TemporaryDirectory(prefix="sommen-home-") as home:
        os.environ.update(TMPDIR=private, HOME=home)
        for name in XDG_FOLDERS:
            os.environ.pop(name, None)
        tempfile.tempdir = None
        try:
            yield home, private
        finally:
            tempfile.tempdir = None
            for name, value in saved.items():
                if value is None:
                    os.environ.pop(name, None)
                else:
                    os.environ[name] = value


def left_in(folder):
    """Everything in the folder, as paths relative to it."""
    return sorted(os.path.relpath(os.path.join(where, name), folder)
                  for where, dirs, files in os.walk(folder) for name in dirs + files)
