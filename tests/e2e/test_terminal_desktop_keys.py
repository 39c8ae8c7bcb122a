"""F1 and F10 in GNOME Terminal, MATE Terminal and Xfce Terminal, the real programs under Xvfb,
each with a home and a D-Bus session of the test's own. Without settings each keeps the keys
it is said to keep (its help, its menu); after doc/terminals.md's commands for it, run as a
player runs them, both reach the program in the terminal: a probe that records the bytes it
reads, which are what the game would read. The manual gives the same commands."""

import curses
import os
import re
import sys
from dataclasses import dataclass, field

from harness.desktop import Desktop
from harness.waiting import expect, wait_until

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TERMINALS_DOC = os.path.join(ROOT, "doc", "terminals.md")
MANUAL = os.path.join(ROOT, "doc", "sommen-raster.6")
MANUAL_SECTION = ".SS GNOME Terminal, MATE Terminal and Xfce Terminal"
TITLE = "sommen-key-probe"
PROBE_TIMEOUT = 30.0
RESEND_POLLS = 10  # a second of polls

# In raw mode, so that every byte comes as it is typed: its TERM once it reads, then the bytes
# up to the first q.
PROBE = r"""
import os, sys, tty
out = sys.argv[1]
tty.setraw(0)
os.write(1, b"\x1b]2;%s\x07")
with open(out + ".part", "w") as f:
    f.write(os.environ.get("TERM", ""))
os.rename(out + ".part", out + ".term")
data = b""
while b"q" not in data:
    data += os.read(0, 64)
with open(out + ".part", "wb") as f:
    f.write(data[:data.index(b"q") + 1])
os.rename(out + ".part", out)
""" % TITLE


@dataclass
class Terminal:
    name: str  # as doc/terminals.md's comment line for it begins
    command: list  # runs the program that follows in a new window
    kept: set  # the keys it keeps without settings
    kept_with_before: set = field(default_factory=set)
    before: str = ""  # settings a player may have made already


TERMINALS = [
    # Its Help shortcut is off to begin with, but a player may have set it.
    Terminal("GNOME Terminal", ["gnome-terminal", "--wait", "--"], {"F10"}, {"F1", "F10"},
             "dconf write /org/gnome/terminal/legacy/keybindings/help \"'F1'\""),
    Terminal("MATE Terminal", ["mate-terminal", "-x"], {"F1", "F10"}),
    # Settings of its own already in the file doc/terminals.md's commands add to.
    Terminal("Xfce Terminal", ["xfce4-terminal", "-x"], {"F1", "F10"}, {"F1", "F10"},
             "mkdir -p ~/.config/xfce4/terminal && printf '[Configuration]\\n"
             "ShortcutsNoHelpkey=FALSE\\nMiscDefaultGeometry=80x25\\n' "
             "> ~/.config/xfce4/terminal/terminalrc"),
]


def documented_commands():
    """doc/terminals.md's shell commands for each terminal, by the comment line above them."""
    with open(TERMINALS_DOC) as f:
        blocks = re.findall(r"^ *```\n(.*?)^ *```", f.read(), re.S | re.M)
    block = next((b for b in blocks if "# GNOME Terminal" in b), None)
    expect(block is not None, "doc/terminals.md has no commands for GNOME Terminal")
    commands = {}
    name = None
    for line in block.splitlines():
        line = line.strip()
        if line.startswith("# "):
            name = line[2:]
            commands[name] = []
        elif line:
            commands[name].append(line)
    return commands


def manual_commands():
    """The command lines of the manual's section on these terminals, as a shell sees them."""
    with open(MANUAL) as f:
        text = f.read()
    expect(MANUAL_SECTION in text, f"the manual has no section {MANUAL_SECTION!r}")
    section = re.split(r"^\.S[HS] ", text.split(MANUAL_SECTION, 1)[1], flags=re.M)[0]
    lines = []
    for block in re.findall(r"^\.nf\n(.*?)^\.fi", section, re.S | re.M):
        for line in block.splitlines():
            line = re.sub(r'^\.B "?(.*?)"?$', r"\1", line)
            for escape, plain in (("\\-", "-"), ("\\(dq", '"'), ("\\(aq", "'"), ("\\e", "\\")):
                line = line.replace(escape, plain)
            lines.append(line.strip())
    return lines


def commands_for(terminal, documented):
    names = [name for name in documented if name.startswith(terminal.name)]
    expect(len(names) == 1, f"doc/terminals.md's commands for {terminal.name}: {names}")
    return "\n".join(documented[names[0]])


def key_bytes(term):
    """What F1 and F10 send, as the terminal's description says."""
    with open(os.devnull, "w") as null:
        curses.setupterm(term, null.fileno())
    return {"F1": curses.tigetstr("kf1"), "F10": curses.tigetstr("kf10")}


def keys_reaching(terminal, scripts):
    """The keys of F1 and F10 that reach a program in the terminal after `scripts`."""
    with Desktop(bus=True) as desktop:
        for script in scripts:
            desktop.shell(script)
        out = os.path.join(desktop.dir, "keys")
        desktop.start(terminal.command + [sys.executable, "-c", PROBE, out])
        wait_until(lambda: os.path.exists(out + ".term"), PROBE_TIMEOUT,
                   f"the probe to start in {terminal.name}", 0.1, desktop.log_text)
        desktop.window(TITLE)
        # Esc closes a menu that F10 opened, so that the q reaches the probe either way.
        desktop.keys("F1", "F10", "Escape", "q")
        polls = [0]

        def probe_done():
            if os.path.exists(out):
                return True
            polls[0] += 1
            if polls[0] % RESEND_POLLS == 0:  # a help window that came late has the keys
                desktop.keys("Escape", "q")
            return False

        wait_until(probe_done, PROBE_TIMEOUT, f"the q to reach the probe in {terminal.name}",
                   0.1, desktop.log_text)
        with open(out + ".term") as f:
            sequences = key_bytes(f.read())
        with open(out, "rb") as f:
            received = f.read()
    reached = {name for name, sequence in sequences.items() if sequence in received}
    if reached == {"F1", "F10"}:
        expected = sequences["F1"] + sequences["F10"] + b"\x1bq"
        expect(received == expected, f"{terminal.name}: {received!r}, not {expected!r}")
    return reached


def check_terminal(terminal, documented):
    fix = commands_for(terminal, documented)
    runs = [("no settings", [], terminal.kept),
            ("doc/terminals.md's commands", [fix], set())]
    if terminal.before:
        runs += [(f"settings made before ({terminal.before})", [terminal.before],
                  terminal.kept_with_before),
                 (f"doc/terminals.md's commands after {terminal.before}", [terminal.before, fix],
                  set())]
    for what, scripts, kept in runs:
        reached = keys_reaching(terminal, scripts)
        expect(reached == {"F1", "F10"} - kept,
               f"{terminal.name} with {what}: {sorted(reached) or 'no key'} reached the "
               f"program, not {sorted({'F1', 'F10'} - kept) or 'no key'}")


def test_terminal_desktop_keys():
    documented = documented_commands()
    documented_lines = [line for lines in documented.values() for line in lines]
    expect(manual_commands() == documented_lines, "the manual's commands differ from "
           f"doc/terminals.md's:\n{manual_commands()}\n{documented_lines}")
    for terminal in TERMINALS:
        check_terminal(terminal, documented)
