"""The Windows console program under Wine, in Wine's console on a terminal (tmux): its screens
are the in-memory console's, row for row in characters and colours, after the same keys; "9"
and Ctrl+C end it and give Wine's console back with what it showed before; a refused key's
click comes through waveOut, recorded by ALSA under Wine's sound driver.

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
from harness.sound import RATE
from harness.wine import recorded_sounds, recording_line
from harness.tmux import Session
from harness.waiting import expect, wait_for

# The console's key names in tmux's words.
TMUX_KEYS = {"Esc": "Escape", "PgUp": "PPage", "PgDn": "NPage"}
MARK = "WINE-CONSOLE-MARK"
# How Windows ends a program on Ctrl+C (STATUS_CONTROL_C_EXIT); Wine hands on its low byte.
CONTROL_C_EXIT = 0xC000013A & 0xFF
# Wine's first start in a new prefix sets the prefix up, which takes a while.
START_TIMEOUT = 60.0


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
    status = text.split("STATUS=", 1)[1].split()[0]
    # Ctrl+C may also cut cmd's line short of expanding it: no status either.
    if status == "!errorlevel!":
        return None, text
    return int(status), text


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


# The refused key's click: 200 Hz for two ticks of the PC's timer (65536 of its 1193182 Hz).
CLICK_HZ = 200
CLICK_FRAMES = 2 * 65536 / 1193182 * RATE


def test_a_refused_key_clicks_through_waveout(binary, wine_env):
    folder = tempfile.mkdtemp(prefix="sommen-wine-sound-")
    raw = os.path.join(folder, "sound.raw")
    try:
        line = recording_line(os.path.abspath(binary), raw)
        with Session(binary, env=wine_env, command=f"bash -c {shlex.quote(line)}") as s:
            started(s)
            s.type("x")
            # Ended: silence after it, as long as the gap that parts two sounds.
            wait_for("the click", lambda: len(recorded_sounds(raw)) == 1, 10.0)
            s.type("9")
            s.wait_exit(10.0)
        runs = recorded_sounds(raw)
        expect(len(runs) == 1, f"{len(runs)} sounds for one refused key")
        click = runs[0]
        expect(abs(len(click) - CLICK_FRAMES) <= RATE / 200,
               f"the click lasts {len(click)} frames, want {CLICK_FRAMES:.0f}")
        # Counted between the wave's first and last rise: the fades at either end change no rise.
        rises = [i for i in range(1, len(click)) if click[i - 1] < 0 <= click[i]]
        hz = (len(rises) - 1) * RATE / (rises[-1] - rises[0]) if len(rises) > 1 else 0.0
        expect(abs(hz - CLICK_HZ) <= CLICK_HZ * 0.01, f"the click is {hz:.1f} Hz, want {CLICK_HZ}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
