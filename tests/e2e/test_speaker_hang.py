"""A sound server that never answers does not keep the program from ending: with a stand-in
libSDL2 whose SDL_InitSubSystem or SDL_OpenAudioDevice never returns, "9", SIGTERM and a closed
terminal all end the program promptly, and the terminal is given back as it was found."""

import os
import shlex
import signal
import tempfile
import time

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.tmux import MARK, STATUS, Session, alive, children, shell_line
from harness.waiting import expect, wait_until

# The program gives up on the stuck device after 200 ms; this only tells prompt from stuck.
PROMPT_SECONDS = 5.0
STEPS = ("init", "open")


def stand_in_folder(binary):
    """Where the build puts the stand-in, under SDL2's own file name."""
    folder = os.path.join(os.path.dirname(os.path.abspath(binary)), "sdl-stand-in")
    expect(os.path.exists(os.path.join(folder, "libSDL2-2.0.so.0")),
           f"no stand-in libSDL2 in {folder}: build the sdl_stand_in target")
    return folder


def stuck_environment(binary, step):
    return {"LD_LIBRARY_PATH": stand_in_folder(binary), "SOMMEN_SDL_STAND_IN_HANG": step}


def stuck_in_sound(pid):
    """True once the program has a thread waiting inside the stand-in (it has loaded it)."""
    try:
        with open(f"/proc/{pid}/maps") as maps:
            return "sdl-stand-in" in maps.read()
    except OSError:
        return False


def end_and_time(s, binary, workdir, step, name, end, expected_status):
    """Runs the program from the shell, ends it, and checks the time and the terminal after."""
    before, after = (os.path.join(workdir, f"{step}-{name}.{when}") for when in ("before", "after"))
    assignments = " ".join(f"{k}={shlex.quote(v)}"
                           for k, v in stuck_environment(binary, step).items())
    shell_line(s, f"stty -g > {before}; echo {MARK}$((6*7))")
    s.wait(lambda scr: f"{MARK}42" in scr.text(), 5, "the shell")
    shell_line(s, f"env {assignments} {shlex.quote(binary)}")
    s.wait_row(MAIN_ROW, MAIN_PROMPT)
    wait_until(lambda: children(s.pane_pid()), 5, "the program's process")
    pid = children(s.pane_pid())[0]
    wait_until(lambda: stuck_in_sound(pid), 5, "the stand-in to be loaded")
    started = time.monotonic()
    end(s, pid)
    wait_until(lambda: not alive(pid), PROMPT_SECONDS, f"{step}, {name}: the program to end")
    took = time.monotonic() - started
    print(f"stuck in {step}, {name}: ended after {took * 1000:.0f} ms")
    s.wait(lambda scr: f"{MARK}42" in scr.text(), 5, f"{step}, {name}: the shell's screen")
    shell_line(s, f"echo STATUS=$((1000+$?)); stty -g > {after}")
    scr = s.wait(lambda scr: STATUS.search(scr.text()), 5, f"{step}, {name}: the shell back")
    status = int(STATUS.search(scr.text()).group(1)) - 1000
    expect(status == expected_status, f"{step}, {name}: status {status}, not {expected_status}")
    expect(scr.cursor[2], f"{step}, {name}: the cursor stays hidden")
    wait_until(lambda: os.path.exists(after) and os.path.getsize(after) > 0, 5, "stty -g after")
    with open(before) as b, open(after) as a:
        expect(b.read() == a.read(), f"{step}, {name}: the terminal's modes were not given back")
    shell_line(s, "clear")
    s.wait(lambda scr: f"{MARK}42" not in scr.text(), 5, "the screen cleared")


def quit_choice(s, pid):
    s.type("9")


def terminate(s, pid):
    os.kill(pid, signal.SIGTERM)


def terminal_closed(binary, step):
    """The terminal goes away under the program: it ends promptly all the same."""
    with Session(binary, env=stuck_environment(binary, step)) as s:
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        pid = s.pid
        wait_until(lambda: stuck_in_sound(pid), 5, "the stand-in to be loaded")
        started = time.monotonic()
        s.tmux("kill-pane", "-t", "e2e")
        wait_until(lambda: not alive(pid), PROMPT_SECONDS, f"{step}: the program to end")
        print(f"stuck in {step}, terminal closed: ended after "
              f"{(time.monotonic() - started) * 1000:.0f} ms")


def test_speaker_hang(binary):
    binary = os.path.abspath(binary)
    with tempfile.TemporaryDirectory() as workdir, Session(binary, shell=True) as s:
        s.wait(lambda scr: "bash" in scr.text() or "$" in scr.text(), 5, "the shell")
        shell_line(s, f"export PS1='$ '; ulimit -c 0; cd {shlex.quote(workdir)}")
        for step in STEPS:
            end_and_time(s, binary, workdir, step, "quit", quit_choice, 0)
            end_and_time(s, binary, workdir, step, "SIGTERM", terminate, 128 + signal.SIGTERM)
    for step in STEPS:
        terminal_closed(binary, step)
