"""Where the window cannot reach a display, the player gets one line in Dutch that names the
display tried and says why: no X server, one that refuses, a name that is no display's, a
closed TCP port, WAYLAND_DISPLAY with no compositor, no display at all, a display of 8 bits a
pixel (where SDL cannot draw: the game would run unseen). An X server that goes
away mid-game gives one Dutch line too, also while a sound thread stuck in its device (SDL's
disk driver writing into a FIFO that nobody reads) keeps standard error on /dev/null."""

import os
import signal
import socket
import subprocess
import tempfile
import time

from harness.game import start_game
from harness.home import private_home
from harness.waiting import expect
from harness.window import WindowSession, Xvfb


PREFIX = "sommen-raster: het venster kan niet worden geopend: "
ENGLISH = ("not available", "Xlib", "XIO", "error", "refused", "Authorization", "protocol")
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER",
                     "XAUTHORITY")


def unused_local_display():
    """A display number with no X socket, in the file system or the abstract namespace."""
    for number in range(4000, 5000):
        path = f"/tmp/.X11-unix/X{number}"
        if os.path.exists(path):
            continue
        probe = socket.socket(socket.AF_UNIX)
        try:
            probe.connect("\0" + path)
        except OSError:
            return number
        finally:
            probe.close()
    raise AssertionError("no unused display number")


def closed_port_display():
    # Apart from the numbers the silent displays of test_window_stuck_display take.
    for number in range(900, 1400):
        probe = socket.socket()
        try:
            probe.bind(("127.0.0.1", 6000 + number))
        except OSError:
            continue
        finally:
            probe.close()
        return number  # free a moment ago: nothing listens there
    raise AssertionError("no free port")


def run_failing(binary, env, workdir):
    # A home of the test's own, without the runtime folder, which would name a Wayland socket.
    base = {k: v for k, v in {**os.environ, **private_home(workdir)}.items()
            if k not in DISPLAY_VARIABLES}
    result = subprocess.run([os.path.abspath(binary), "--window"], env={**base, **env},
                            stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    return result.returncode, result.stderr.decode("utf-8", "replace")


def one_dutch_line(err, what):
    expect(err.endswith("\n") and err.count("\n") == 1, f"{what}: not one line: {err!r}")
    for word in ENGLISH:
        expect(word not in err, f"{what}: {word!r} in {err!r}")


def opening_failures(binary, workdir):
    local = unused_local_display()
    port = closed_port_display()
    # Access control on: the server knows a cookie the program is not given.
    authority = os.path.join(workdir, "server-authority")
    subprocess.run(["xauth", "-f", authority, "add", ":0", ".", os.urandom(16).hex()],
                   check=True, capture_output=True)
    refusing = Xvfb(arguments=("-auth", authority))
    eight_bits = Xvfb(depth=8)  # 256 colours from a colour map: SDL has no surface for it
    cases = [
        ("no X server", {"DISPLAY": f":{local}"},
         f"op DISPLAY=:{local} draait geen X-server"),
        ("a refusing X server", {"DISPLAY": refusing.display,
                                 "XAUTHORITY": os.path.join(workdir, "no-cookie")},
         f"de X-server op DISPLAY={refusing.display} weigert de verbinding"),
        ("a name that is no display's", {"DISPLAY": "geen-scherm"},
         'DISPLAY="geen-scherm" is geen naam van een X-scherm'),
        ("a closed TCP port", {"DISPLAY": f"127.0.0.1:{port}"},
         f"DISPLAY=127.0.0.1:{port}: niets luistert op poort {6000 + port} van 127.0.0.1"),
        ("WAYLAND_DISPLAY alone", {"WAYLAND_DISPLAY": "wayland-sommen",
                                   "XDG_RUNTIME_DIR": workdir},
         "op WAYLAND_DISPLAY=wayland-sommen draait geen Wayland-compositor"),
        ("no display at all", {}, "DISPLAY en WAYLAND_DISPLAY zijn niet gezet"),
        ("an 8-bit display", {"DISPLAY": eight_bits.display},
         f"het scherm op DISPLAY={eight_bits.display} heeft 8 bits per pixel"),
    ]
    try:
        for what, env, reason in cases:
            status, err = run_failing(binary, env, workdir)
            expect(status == 1, f"{what}: status {status}, stderr {err!r}")
            one_dutch_line(err, what)
            expect(err.startswith(PREFIX) and reason in err,
                   f"{what}: {err!r} does not say {reason!r}")
    finally:
        refusing.close()
        eight_bits.close()


def lost_server(binary, table, workdir, stuck_sound):
    what = "lost X server" + (" with a stuck sound thread" if stuck_sound else "")
    env = {}
    if stuck_sound:
        fifo = os.path.join(workdir, "nobody-reads")
        os.mkfifo(fifo)
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": fifo}
    with Xvfb() as xvfb:
        with WindowSession(binary, xvfb, table, env=env) as s:
            start_game(s, 2)
            os.kill(xvfb.proc.pid, signal.SIGKILL)
            began = time.monotonic()
            status = s.wait_exit(timeout=5)
            took = time.monotonic() - began
            err = s.stderr().decode("utf-8", "replace")
            expect(status == 1, f"{what}: status {status}, stderr {err!r}")
            one_dutch_line(err, what)
            expect(err == "sommen-raster: de verbinding met de X-server op "
                          f"DISPLAY={xvfb.display} is verbroken\n", f"{what}: {err!r}")
            print(f"{what}: ended in {took * 1000:.0f} ms")
    if stuck_sound:
        os.unlink(fifo)


def test_window_display_failures(binary, table):
    with tempfile.TemporaryDirectory(prefix="sommen-displays-") as workdir:
        opening_failures(binary, workdir)
        lost_server(binary, table, workdir, stuck_sound=False)
        lost_server(binary, table, workdir, stuck_sound=True)
