"""The Windows console program under Wine, in Wine's console on a terminal (tmux): its screens
are the in-memory console's, row for row in characters and colours, after the same keys; "9"
and Ctrl+C end it and give Wine's console back with what it showed before.

Run with --binary naming build-windows/sommen-raster.exe (make test-windows). Wine keeps its
prefix where WINEPREFIX says (make test-windows: in build-windows/), else in a folder of the
test's own, never in $HOME."""

import os
import shlex
import shutil
import tempfile

import pytest

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.screen import console_screen, wait_console_screen
from harness.tmux import Session
from harness.waiting import expect, wait_for

# The console's key names in tmux's words.
TMUX_KEYS = {"Esc": "Escape", "PgUp": "PPage", "PgDn": "NPage"}
MARK = "WINE-CONSOLE-MARK"
# How Windows ends a program on Ctrl+C (STATUS_CONTROL_C_EXIT); Wine hands on its low byte.
CONTROL_C_EXIT = 0xC000013A & 0xFF
# Wine's first start in a new prefix sets the prefix up, which takes a while.
START_TIMEOUT = 60.0


@pytest.fixture(scope="module")
def wine_env():
    if shutil.which("wine") is None:
        pytest.fail("wine is not installed (scripts/install-deps.sh windows)")
    own = None
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:
        own = tempfile.mkdtemp(prefix="sommen-wine-")
        prefix = os.path.join(own, "prefix")
    yield {"WINEPREFIX": prefix, "WINEDEBUG": "-all",
           "WINEDLLOVERRIDES": "winemenubuilder.exe=d"}
    if own:
        shutil.rmtree(own, ignore_errors=True)


def wine_session(binary, env, from_cmd=True):
    """The program in Wine's console. From Wine's own command interpreter, after it has written
    MARK, so that the console to be given back holds something, and cmd then prints the
    program's exit status (but not after Ctrl+C, which ends cmd's line too); else straight from
    the shell, which prints it. ENDED follows either way."""
    exe = shlex.quote(os.path.abspath(binary))
    if from_cmd:
        inner = f'wine cmd /v:on /c "echo {MARK}& {exe} & echo STATUS=!errorlevel!"'
    else:
        inner = f"wine {exe}; echo STATUS=$?"
    # A handler of the shell's own, so that Ctrl+C reaches Wine and not the shell around it.
    line = f"trap true INT; {inner}; echo ENDED; sleep 600"
    return Session(binary, env=env, command=f"bash -c {shlex.quote(line)}")


def press(s, *names):
    for name in names:
        s.key(TMUX_KEYS.get(name, name))


def started(s):
    s.wait(lambda scr: MAIN_PROMPT in scr.row(MAIN_ROW), START_TIMEOUT, "the title screen")


def ended(s):
    """The screen once the program has ended, and the exit status printed (None where none
    was)."""
    def done():
        scr = s.screen()
        return scr if "ENDED" in scr.text() else None

    text = wait_for("the program to end", done, 20.0).text()
    if "STATUS=" not in text:
        return None, text
    return int(text.split("STATUS=", 1)[1].split()[0]), text


# Keys from the title screen, each compared with the in-memory console after the same keys.
SCREENS = [
    ("the title screen", ()),
    ("the instructions", ("2",)),
    ("the instructions' next page", ("2", "PgDn")),
    ("the main menu again after Esc", ("2", "Esc")),
    ("the level menu", ("1",)),
    ("a refused key leaves the menu", ("x",)),
]


@pytest.mark.parametrize("what,keys", SCREENS, ids=[what for what, _ in SCREENS])
def test_screens_are_the_consoles(binary, wine_env, what, keys):
    with wine_session(binary, wine_env) as s:
        started(s)
        # Each key once the screen before it is there: a new screen forgets keys typed ahead.
        for done in range(len(keys)):
            wait_console_screen(s, console_screen(*keys[:done]), f"{what}, before {keys[done]}",
                                timeout=10.0)
            press(s, keys[done])
        wait_console_screen(s, console_screen(*keys), what, timeout=10.0)


# How the program is ended, and the status cmd sees (None: cmd's line ends with it).
ENDINGS = [("9 in the main menu", "9", 0), ("Ctrl+C", "C-c", None)]


@pytest.mark.parametrize("what,key,status", ENDINGS, ids=[what for what, _, _ in ENDINGS])
def test_the_end_gives_the_console_back(binary, wine_env, what, key, status):
    with wine_session(binary, wine_env) as s:
        started(s)
        s.key(key)
        found, text = ended(s)
        expect(found == status, f"{what}: exit status {found}, want {status}")
        expect(MARK in text, f"{what}: the console's own text is gone:\n{text}")
        expect(MAIN_PROMPT not in text, f"{what}: the game is still on the console:\n{text}")


def test_ctrl_c_ends_it_as_windows_ends_a_program_on_ctrl_c(binary, wine_env):
    with wine_session(binary, wine_env, from_cmd=False) as s:
        started(s)
        s.key("C-c")
        found, text = ended(s)
        expect(found == CONTROL_C_EXIT, f"exit status {found}, want {CONTROL_C_EXIT}")
