"""Every way the program ends gives the terminal back as it was found: modes, cursor, screen."""

import os
import shlex
import signal
import tempfile

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.tmux import MARK, STATUS, Session, alive, children, shell_line
from harness.waiting import expect, wait_until


def wait_text(s, text, timeout=5.0):
    return s.wait(lambda scr: text in scr.text(), timeout, f"{text!r} on the screen")


class ShellRun:
    """A shell in the pane that records `stty -g` before and after running the program."""

    def __init__(self, s, binary, workdir, name):
        self.s = s
        self.before = os.path.join(workdir, f"{name}.before")
        self.after = os.path.join(workdir, f"{name}.after")
        self.name = name
        shell_line(s, f"stty -g > {self.before}; echo {MARK}$((6*7))")
        wait_text(s, f"{MARK}42")
        # The status and the modes afterwards, whatever ended the program.
        # Alone on its line: bash drops the rest of a list whose command Ctrl+C ended.
        shell_line(s, shlex.quote(binary))
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        shell_pid = s.pane_pid()
        wait_until(lambda: children(shell_pid), 5, "the program's process")
        self.pid = children(shell_pid)[0]

    def finish(self, expected_status):
        wait_until(lambda: not alive(self.pid), 5, f"{self.name}: the program to end")
        self.s.wait(lambda scr: f"{MARK}42" in scr.text(), 5, f"{self.name}: the shell's screen")
        shell_line(self.s, f"echo STATUS=$((1000+$?)); stty -g > {self.after}")
        scr = self.s.wait(lambda scr: STATUS.search(scr.text()), 5, f"{self.name}: the shell back")
        text = scr.text()
        status = int(STATUS.search(text).group(1)) - 1000
        expect(status == expected_status, f"{self.name}: status {status}, not {expected_status}")
        # The shell's own screen is back: the line written before the program started.
        expect(f"{MARK}42" in text, f"{self.name}: the shell's screen is gone:\n{text}")
        expect(scr.cursor[2], f"{self.name}: the cursor stays hidden")
        wait_until(lambda: os.path.exists(self.after) and os.path.getsize(self.after) > 0, 5,
                   f"{self.name}: stty -g afterwards")
        with open(self.before) as b, open(self.after) as a:
            before, after = b.read().strip(), a.read().strip()
        expect(before == after, f"{self.name}: terminal modes {after}, were {before}")
        shell_line(self.s, "clear")
        self.s.wait(lambda scr: f"{MARK}42" not in scr.text(), 5, "the screen cleared")


def quit_choice(s, run):
    s.type("9")
    run.finish(0)


def interrupt_key(s, run):
    s.key("C-c")
    run.finish(128 + 2)


def signal_sender(number):
    def send(s, run):
        os.kill(run.pid, number)
        run.finish(128 + number)
    return send


def stopped_output_then_terminate(s, run):
    # Ctrl+S would stop the terminal's output, and the game and its end with it: in the game it
    # is only a refused key, and the game goes on and ends as asked.
    s.key("C-s")
    s.type("2")
    s.wait(lambda scr: "INSTRUKTIES" in scr.row(3), 5, "the instructions after Ctrl+S")
    os.kill(run.pid, signal.SIGTERM)
    run.finish(128 + signal.SIGTERM)


def suspend_and_resume(s, run):
    s.key("C-z")
    scr = wait_text(s, "Stopped")
    expect(f"{MARK}42" in scr.text(), "Ctrl+Z: the shell's screen is not back")
    expect(scr.cursor[2], "Ctrl+Z: the cursor stays hidden")
    shell_line(s, "fg")
    s.wait_row(MAIN_ROW, MAIN_PROMPT)
    scr = s.screen()
    expect(scr.row(1).startswith("░" * 79), f"after fg the page is not whole:\n{scr}")
    expect("Einde programma" in scr.row(17), f"after fg the menu is not whole:\n{scr}")
    expect(not scr.cursor[2], "after fg the cursor is not hidden again")
    s.type("9")
    run.finish(0)


EXITS = [
    ("quit", quit_choice),
    ("SIGINT", interrupt_key),
    ("SIGTERM", signal_sender(15)),
    ("SIGHUP", signal_sender(1)),
    ("SIGQUIT", signal_sender(3)),
    ("SIGSEGV", signal_sender(11)),
    ("SIGABRT", signal_sender(6)),
    ("SIGBUS", signal_sender(7)),
    ("SIGFPE", signal_sender(8)),
    ("SIGILL", signal_sender(4)),
    # Every other signal whose default ends the process gives the terminal back too.
    *((name, signal_sender(int(getattr(signal, name)))) for name in (
        "SIGPIPE", "SIGUSR1", "SIGUSR2", "SIGALRM", "SIGVTALRM", "SIGPROF", "SIGXCPU", "SIGXFSZ",
        "SIGPOLL", "SIGPWR", "SIGSTKFLT", "SIGSYS", "SIGTRAP", "SIGRTMIN", "SIGRTMAX")),
    ("Ctrl+S-then-SIGTERM", stopped_output_then_terminate),
    ("Ctrl+Z", suspend_and_resume),
]


def pane_killed(binary, command, what):
    """The terminal goes away under the program: it ends at once and spins no CPU."""
    with Session(binary, shell=True) as s:
        wait_text(s, "bash")
        shell_line(s, "ulimit -c 0")
        shell_line(s, command)
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        pid = children(s.pane_pid())[0]
        s.tmux("kill-pane", "-t", "e2e")
        wait_until(lambda: not alive(pid), 2, f"{what}: the program to end with its terminal")


def test_terminal_exits(binary):
    binary = os.path.abspath(binary)
    with tempfile.TemporaryDirectory() as workdir, Session(binary, shell=True) as s:
        wait_text(s, "bash")
        # No core files from the crash signals, and nothing left outside the temporary folder.
        shell_line(s, f"export PS1='$ '; ulimit -c 0; cd {shlex.quote(workdir)}")
        for name, action in EXITS:
            run = ShellRun(s, binary, workdir, name)
            action(s, run)
    pane_killed(binary, shlex.quote(binary), "hangup")
    # With SIGHUP ignored, as under nohup, only the dead terminal itself can end the program.
    ignoring = shlex.quote(f"trap '' HUP; exec {shlex.quote(binary)}")
    pane_killed(binary, f"bash -c {ignoring}", "SIGHUP ignored")
