"""The Windows program under Wine against the Linux program, on this machine: start-up to the
title screen and key to screen, both in tmux (the Windows console is Wine's, drawn into tmux);
the CPU used while the main menu waits, by the game's own process and by all of Wine's (the
wine server, Wine's console host and the rest); the same for the window under Xvfb, given the
pixel table that reads its screenshots; and the files a Windows player downloads.
It prints figures and fails on none.

    PYTHONPATH=tests:bench python3 -B bench/windows_bench.py LINUX-BINARY WINDOWS-EXE \
        [PIXEL-TABLE [RUNS]]

(make bench-windows builds both and runs it). The Windows program's screens come from the
screens tool (SOMMEN_SCREENS), as the tests' do."""

import glob
import os
import shlex
import statistics
import sys
import tempfile
import time

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.screen import console_screen
from harness.pixels import PixelTable
from harness.tmux import Session
from harness.window import WindowSession, Xvfb
from harness.wine import wine_settings
from proc_stats import threads

POLL = 0.002
IDLE_SECONDS = 10.0
# After the title screen: the start's own work, and Wine's services that a new wine server starts
# beside the program (winedevice, plugplay), done before the waiting is measured.
SETTLE_SECONDS = 5.0
# The key and the screen it brings: the instructions' first page, from the main menu.
KEY, BACK = "2", "Escape"


def wait_for(session, predicate, timeout):
    """Seconds until predicate(screen) holds, polling tmux's screen."""
    started = time.perf_counter()
    while time.perf_counter() - started < timeout:
        if predicate(session.screen()):
            return time.perf_counter() - started
        time.sleep(POLL)
    raise RuntimeError("the expected screen never came")


def on_title(scr):
    return MAIN_PROMPT in scr.row(MAIN_ROW)


def rows_of(want):
    return lambda scr: [scr.row(r) for r in range(25)] == [want.row(r) for r in range(25)]


def session(command, env):
    return Session(command[-1], env=env, command=" ".join(shlex.quote(a) for a in command))


def measure(command, env, runs, warm_up=True):
    """Start-up and key-to-screen times in ms (median of `runs`), and the process's own CPU
    while the main menu waits, with that of every process in `env`'s Wine prefix, in ms."""
    instructions, title = console_screen(KEY), console_screen()
    if warm_up:
        with session(command, env) as s:  # a new Wine prefix is set up on the first start
            wait_for(s, on_title, 120)
            s.type("9")
    starts, keys = [], []
    for _ in range(runs):
        with session(command, env) as s:
            starts.append(wait_for(s, on_title, 60) * 1000)
            for _ in range(5):
                s.type(KEY)
                keys.append(wait_for(s, rows_of(instructions), 10) * 1000)
                s.key(BACK)
                wait_for(s, rows_of(title), 10)
            s.type("9")
    with session(command, env) as s:
        wait_for(s, on_title, 60)
        time.sleep(SETTLE_SECONDS)
        prefix = env.get("WINEPREFIX")
        own = [s.pid]
        others = wine_processes(prefix, exclude=own) if prefix else []
        before = {pid: cpu_ns(pid) for pid in own + others}
        time.sleep(IDLE_SECONDS)
        after = {pid: cpu_ns(pid) for pid in own + others}
        s.type("9")
    used = {pid: max(after[pid] - before[pid], 0) / 1e6 for pid in before if pid in after}
    by_name = {}
    for pid, ms in used.items():
        if pid != s.pid:
            by_name[process_name(pid)] = by_name.get(process_name(pid), 0.0) + ms
    return (statistics.median(starts), statistics.median(keys), used.get(s.pid, 0.0),
            sum(by_name.values()), by_name)


def process_name(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            first = f.read().split(b"\0")[0].decode(errors="replace")
        return first.replace("\\", "/").rsplit("/", 1)[-1] or "?"
    except OSError:
        return "?"


def measure_window(binary, table, env, launcher):
    """Start-up to the title screen read back from the window, in ms, and the CPU the game's
    process and the rest of Wine's use while the main menu waits, in ms."""
    with Xvfb() as xvfb:
        started = time.perf_counter()
        with WindowSession(binary, xvfb, table, arguments=("--window", "--stil"), env=env,
                           launcher=launcher) as s:
            s.wait(on_title, 120, "the title screen")
            start = (time.perf_counter() - started) * 1000
            time.sleep(SETTLE_SECONDS)
            pid = s.proc.pid
            prefix = env.get("WINEPREFIX")
            others = wine_processes(prefix, exclude=[pid]) if prefix else []
            before = {p: cpu_ns(p) for p in [pid, *others]}
            time.sleep(IDLE_SECONDS)
            after = {p: cpu_ns(p) for p in [pid, *others]}
            s.type("9")
    used = {p: max(after[p] - before[p], 0) / 1e6 for p in before if p in after}
    return start, used.get(pid, 0.0), sum(v for p, v in used.items() if p != pid)


def cpu_ns(pid):
    return sum(cpu for _, cpu, _ in threads(pid).values())


def wine_processes(prefix, exclude):
    """The processes of Wine's prefix `prefix`: the wine server, Wine's console host, its
    services; read from their environments."""
    found = []
    for environ in glob.glob("/proc/[0-9]*/environ"):
        pid = int(environ.split("/")[2])
        if pid in exclude:
            continue
        try:
            with open(environ, "rb") as f:
                variables = f.read().split(b"\0")
        except OSError:
            continue
        if f"WINEPREFIX={prefix}".encode() in variables:
            found.append(pid)
    return found


def main():
    linux, exe = sys.argv[1], os.path.abspath(sys.argv[2])
    table = sys.argv[3] if len(sys.argv) > 3 else None
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    folder = os.path.dirname(exe)
    print("Files a Windows player downloads (bytes):")
    for name in sorted(os.listdir(folder)):
        if name == "sommen-raster.exe" or name == "SDL2.dll" or name.endswith(
                ("-windows-x64.zip", "-windows-x64-setup.exe")):
            print(f"  {name:44} {os.path.getsize(os.path.join(folder, name)):>10}")
    with tempfile.TemporaryDirectory(prefix="sommen-bench-wine-") as own:
        wine = wine_settings(os.path.join(own, "prefix"))
        print(f"\nIn tmux, 80 x 25, median of {runs} starts and {5 * runs} keys "
              f"('{KEY}' to the instructions' first page, the whole screen compared):")
        print(f"  {'':30} {'start (ms)':>11} {'key (ms)':>9} {'idle CPU, game (ms/10 s)':>25} "
              f"{'idle CPU, Wine (ms/10 s)':>25}")
        for label, command, env, warm in (
                ("Linux terminal", [os.path.abspath(linux), "--stil"], {}, False),
                ("Windows console under Wine", ["wine", exe, "--stil"], wine, True)):
            start, key, idle, rest, by_name = measure(command, env, runs, warm)
            print(f"  {label:30} {start:11.1f} {key:9.1f} {idle:25.1f} "
                  f"{rest if env else 0.0:25.1f}")
            if by_name:
                print("    Wine's share by process (ms/10 s): " +
                      ", ".join(f"{name} {ms:.1f}" for name, ms in sorted(by_name.items())))
        if table:
            print("\nThe window under Xvfb (--stil), one start each, the title screen read back "
                  "from screenshots:")
            print(f"  {'':30} {'start (ms)':>11} {'idle CPU, game (ms/10 s)':>25} "
                  f"{'idle CPU, Wine (ms/10 s)':>25}")
            for label, binary, env, launcher in (
                    ("Linux window", os.path.abspath(linux), {}, ()),
                    ("Windows window under Wine", exe, wine, ("wine",))):
                start, idle, rest = measure_window(binary, PixelTable(table), env, launcher)
                print(f"  {label:30} {start:11.1f} {idle:25.1f} {rest:25.1f}")


if __name__ == "__main__":
    main()
