"""The Windows program's window under Wine on Xvfb (SDL's Windows driver drawing through Wine's):
started without a console (as from the Start menu's window entry) it opens the window, its title
screen the in-memory console's; the close button ends it; SDL2.dll comes only from the program's own folder, never from the
current folder or the PATH, where anyone may have put one of that name.

Run with --binary naming build-windows/sommen-raster.exe (SDL2.dll beside it) and --pixel-table
(make test-windows). The solved games, the abort dialog, the pager and the rest of what a player
does play on the window as conformance scenarios (--frontend winwindow)."""

import os
import shutil
import subprocess
import tempfile

import pytest

from harness.screen import console_screen, wait_console_screen
from harness.waiting import expect
from harness.window import WindowSession, Xvfb

# Wine's first start in a new prefix sets the prefix up, which takes a while.
START_TIMEOUT = 60.0


def test_without_a_console_it_opens_the_window(binary, table, wine_env):
    # Started by a program that gives it no console, as Explorer starts a program that has
    # none: the window, with no --window.
    with Xvfb() as xvfb, WindowSession(binary, xvfb, table, arguments=(), env=wine_env,
                                       launcher=("wine",)) as s:
        wait_console_screen(s, console_screen(), "the title screen in the window",
                            timeout=START_TIMEOUT)
        s.type("9")
        expect(s.wait_exit(20.0) == 0, "9 did not end it with status 0")
        expect(s.window_gone(), "the window stayed open")


def test_the_close_button_ends_it(binary, table, wine_env):
    with Xvfb() as xvfb, WindowSession(binary, xvfb, table, env=wine_env,
                                       launcher=("wine",)) as s:
        wait_console_screen(s, console_screen(), "the title screen in the window",
                            timeout=START_TIMEOUT)
        s.press_close_button()
        expect(s.wait_exit(20.0) == 0, "the close button did not end it with status 0")
        expect(s.window_gone(), "the window stayed open")


# Where an SDL2.dll of someone else's stands, with none beside the program.
PLANTED = ["the current folder", "a folder on the PATH"]


@pytest.mark.parametrize("where", PLANTED)
def test_an_sdl2_dll_elsewhere_is_never_loaded(binary, wine_env, where):
    sdl2 = os.path.join(os.path.dirname(os.path.abspath(binary)), "SDL2.dll")
    folder = tempfile.mkdtemp(prefix="sommen-wine-planted-")
    try:
        program = os.path.join(folder, "program")
        planted = os.path.join(folder, "planted")
        os.makedirs(program)
        os.makedirs(planted)
        shutil.copy(binary, program)
        # A working SDL2: were it loaded, the window would open (and the program not end).
        shutil.copy(sdl2, planted)
        with Xvfb() as xvfb:
            env = {**xvfb.env, **wine_env}
            if where == "a folder on the PATH":
                env["WINEPATH"] = planted
                cwd = folder
            else:
                cwd = planted
            result = subprocess.run(["wine", os.path.join(program, "sommen-raster.exe"),
                                     "--window"], cwd=cwd, env=env, capture_output=True,
                                    stdin=subprocess.DEVNULL, timeout=START_TIMEOUT)
        lines = [line for line in result.stderr.decode(errors="replace").splitlines()
                 if not line.startswith("wine: ")]
        expect(result.returncode == 1, f"status {result.returncode}, want 1: {lines}")
        expect(len(lines) == 1 and "SDL2.dll" in lines[0],
               f"want one line that names SDL2.dll, got {lines}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
