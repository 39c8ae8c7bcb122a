"""Measures the built game on a pseudo-terminal and prints every figure beside its target.

Usage: run_bench.py PATH-TO-sommen-raster [PATH-TO-tone_bench [PATH-TO-reopen_bench]] [--quick]

Nothing here fails because of a figure: a slow machine gets its figures printed, marked OVER.
"""

import os
import statistics
import subprocess
import sys
import time

from harness.game import ABORT, LEVEL_PROMPT, MAIN_PROMPT, TRY
from harness.pty import PtyTerminal
import key_floods
import proc_stats
import report
import sound_costs
import tone_analysis

# Silence long enough to be sure a key drew nothing at all.
NOTHING_QUIET = 0.3
# Between a cursor move and the next: enough to see the end of the move's update.
MOVE_QUIET = 0.03
# Stray text that libraries (and the sanitizers) are known to write over the screen.
STRAY_TEXTS = ("ALSA", "cannot find card", "CRITICAL", "SDL", "pulse", "jack", "Sanitizer",
               "runtime error")


def stray_text(output):
    text = output.decode("utf-8", errors="replace")
    return [word for word in STRAY_TEXTS if word in text]


def measure_start(binary, env, runs):
    """Start-up to the last byte of the first frame (title screen and main menu), `runs` times."""
    times, sizes, statuses, stray = [], [], [], set()
    for _ in range(runs):
        with PtyTerminal(binary, env=env) as game:
            frame = game.first_frame(MAIN_PROMPT)
            if MAIN_PROMPT.encode() not in frame.data:
                return None
            times.append(frame.latency * 1000)
            sizes.append(frame.size)
            libraries = shared_libraries(game.pid)
            game.press("9")
            statuses.append(game.wait_exit())
            stray.update(stray_text(game.output()))
    return times, sizes, statuses, sorted(stray), libraries


def loading_only(binary, runs):
    """Milliseconds from fork to exit of `--version`: the shared libraries loaded, nothing else."""
    times = []
    for _ in range(runs):
        started = time.perf_counter()
        subprocess.run([binary, "--version"], stdout=subprocess.DEVNULL, check=False)
        times.append((time.perf_counter() - started) * 1000)
    return times


def shared_libraries(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return len({line.split()[-1] for line in maps if ".so" in line.split()[-1]})


def section_start(binary, runs):
    report.heading("Start-up (fork to the last byte of the title screen and main menu)")
    times = loading_only(binary, runs)
    report.figure("--version, fork to exit (loading the libraries only)",
                  statistics.median(times), "ms")
    report.note(f"{report.summary(times)} ms")
    for label, env in (("sound as found (SDL_AUDIODRIVER as set)", {}),
                       ("SDL dummy audio driver (a working device)", {"SDL_AUDIODRIVER": "dummy"})):
        result = measure_start(binary, env, runs)
        if result is None:
            report.figure(f"first complete frame, {label}", None, "", "under 20 ms")
            report.note("the main menu never appeared")
            continue
        times, sizes, statuses, stray, libraries = result
        report.figure(f"first complete frame, {label}", statistics.median(times), "ms",
                      "under 20 ms", lambda v: v < 20)
        report.note(f"{report.summary(times)} ms; {sizes[0]} bytes; {libraries} shared "
                    f"libraries mapped; exit status after '9': {sorted(set(statuses))}; "
                    f"stray text on screen: {stray or 'none'}")


def section_waiting(game, seconds, label):
    window = proc_stats.CpuWindow(game.pid, seconds)
    report.figure(f"CPU while waiting in the main menu, {label}", window.percent_of_core,
                  "% of a core", "under 0.1 %", lambda v: v < 0.1)
    busiest = sorted(window.per_thread, key=lambda entry: -entry[2])[:4]
    report.note(f"over {window.seconds:.1f} s: {window.cpu_ns / 1e6:.2f} ms CPU, "
                f"{window.wakeups_per_second:.1f} wake-ups/s; threads: " +
                ", ".join(f"{name} {cpu / 1e6:.2f} ms/{switches} wake-ups"
                          for name, _, cpu, switches in busiest))
    report.syscall_figures(proc_stats.SyscallCount(game.pid, seconds),
                           f"system calls per second while waiting, {label}")


def echo_floor(count):
    """Key-to-echo times of `cat` on the same pseudo-terminal: what the machine itself adds."""
    with PtyTerminal("/bin/sh", arguments=("-c", "stty raw -echo; echo ready; exec cat")) as echo:
        echo.first_frame("ready")
        return [echo.press(echo.key(name), quiet=MOVE_QUIET).latency * 1000
                for name in cursor_moves(count)]


def cursor_moves(count):
    """A walk over the 9 x 9 board that uses every arrow and wraps round at every edge."""
    pattern = ["right"] * 10 + ["down"] * 10 + ["left"] * 10 + ["up"] * 10
    return [pattern[i % len(pattern)] for i in range(count)]


def section_session(binary, quick):
    seconds = 3.0 if quick else 10.0
    moves = 50 if quick else 200
    boxes = 5 if quick else 10
    report.heading("Waiting for a key")
    with PtyTerminal(binary) as game:
        first = game.first_frame(MAIN_PROMPT)
        if MAIN_PROMPT.encode() not in first.data:
            report.note("the main menu never appeared; nothing measured")
            return
        section_waiting(game, seconds, "sound as found")

        report.heading("Bytes sent to the terminal (80 x 25, xterm-256color, UTF-8)")
        report.figure("first full frame: title screen and main menu", first.size, "bytes")
        refused = game.press("x", quiet=NOTHING_QUIET)
        report.figure("a refused key in the main menu", refused.size, "bytes", "0",
                      lambda v: v == 0)
        level_menu = game.press("1", until=LEVEL_PROMPT)
        report.figure("main menu to level menu", level_menu.size, "bytes")
        board = game.press("8", until=TRY)
        if TRY.encode() not in board.data:
            report.note("the 9 x 9 board never appeared; the rest is not measured")
            return
        report.figure("9 x 9 board, drawn whole (full page)", board.size, "bytes")
        digit = game.press("5")
        report.figure("one digit on the diagonal (cell, 3 totals, cursor)", digit.size, "bytes",
                      "under 100", lambda v: v < 100)
        report.note(f"sent: {digit.data!r}")
        report.note(f"ratio to the full board: 1 : {board.size / max(digit.size, 1):.0f}")
        game.press(game.key("right"))
        digit = game.press("7")
        report.figure("one digit off the diagonal (cell, 2 totals, cursor)", digit.size, "bytes",
                      "under 100", lambda v: v < 100)
        refused = game.press("x", quiet=NOTHING_QUIET)
        report.figure("a refused key in the game", refused.size, "bytes", "0", lambda v: v == 0)

        latencies, move_bytes = [], []
        cpu_before = sum(cpu for _, cpu, _ in proc_stats.threads(game.pid).values())
        for name in cursor_moves(moves):
            burst = game.press(game.key(name), quiet=MOVE_QUIET)
            if burst.latency is not None:
                latencies.append(burst.latency * 1000)
            move_bytes.append(burst.size)
        cpu_per_move = (sum(cpu for _, cpu, _ in proc_stats.threads(game.pid).values()) -
                        cpu_before) / moves / 1000
        report.figure("one cursor move", int(statistics.median(move_bytes)), "bytes")

        opened, closed, esc_latencies, restore_latencies = [], [], [], []
        for _ in range(boxes):
            box = game.press(game.key("esc"), until=ABORT)
            if ABORT.encode() not in box.data:
                break
            opened.append(box.size)
            esc_latencies.append(box.latency * 1000)
            back = game.press("n")
            closed.append(back.size)
            if back.latency is not None:
                restore_latencies.append(back.latency * 1000)
        if opened:
            report.figure("abort box appearing (Esc)", int(statistics.median(opened)), "bytes")
            report.figure("abort box disappearing (N, screen restored)",
                          int(statistics.median(closed)), "bytes")
            both = statistics.median(opened) + statistics.median(closed)
            report.note(f"both together: {100 * both / board.size:.0f} % of the whole board")
        grown = game.resize(100, 30)
        back = game.resize(80, 25)
        report.figure("terminal grown to 100 x 30 (SIGWINCH)", grown.size, "bytes")
        report.figure("terminal back to 80 x 25 (SIGWINCH)", back.size, "bytes")

        report.heading("Latency (key written to the pseudo-terminal to its update's last byte)")
        floor = echo_floor(moves)
        if latencies:
            report.figure("cursor move, p99", report.percentile(latencies, 0.99), "ms",
                          "under 2 ms", lambda v: v < 2)
            report.note(f"{report.summary(latencies)} ms; CPU per move {cpu_per_move:.0f} us")
            report.note(f"the same keys echoed by cat in raw mode (this machine's floor): "
                        f"{report.summary(floor)} ms")
        if esc_latencies:
            report.figure("Esc to the abort box, median", statistics.median(esc_latencies), "ms",
                          "under 30 ms", lambda v: v < 30)
            report.note(f"{report.summary(esc_latencies)} ms (the Esc delay included)")
        if restore_latencies:
            report.figure("N to the restored board, slowest", max(restore_latencies), "ms")

        report.heading("Memory")
        memory = proc_stats.memory_kib(game.pid)
        report.figure("peak resident (VmHWM) after the session", memory["VmHWM"] * 1024 / 1e6,
                      "MB", "under 10 MB", lambda v: v < 10)
        report.note(f"= {memory['VmHWM'] / 1024:.2f} MiB; now {memory['VmRSS'] / 1024:.2f} MiB "
                    f"resident, of which {memory['RssFile'] / 1024:.2f} MiB mapped files "
                    f"(program and shared libraries) and {memory['RssAnon'] / 1024:.2f} MiB "
                    f"the program's own data")
        if "Pss" in memory:
            report.note(f"with shared pages divided among the processes that use them (Pss): "
                        f"{memory['Pss'] / 1024:.2f} MiB")

        game.press(game.key("esc"), until=ABORT)
        game.press("j", until=MAIN_PROMPT)
        game.press("9")
        status = game.wait_exit()
        report.figure("exit status after Esc, J, 9", status, "", "0", lambda v: v == 0)
        stray = stray_text(game.output())
        report.figure("stray text on the screen", ", ".join(stray) or "none", "", "none",
                      lambda v: v == "none")


def main(argv):
    arguments = [a for a in argv[1:] if not a.startswith("--")]
    quick = "--quick" in argv
    if not arguments or not os.access(arguments[0], os.X_OK):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    binary = os.path.abspath(arguments[0])
    started = time.perf_counter()
    print(f"sommen-raster benchmarks: {binary}")
    print(f"{os.cpu_count()} CPUs, {os.uname().release}, Python {sys.version.split()[0]}")
    section_start(binary, 3 if quick else 10)
    sound_costs.section(binary, quick,
                        os.path.abspath(arguments[2]) if len(arguments) > 2 else None)
    section_session(binary, quick)
    key_floods.section(binary, quick)
    if len(arguments) > 1:
        tone_analysis.section(os.path.abspath(arguments[1]), binary)
    print(f"\n(all benchmarks took {time.perf_counter() - started:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
