"""TERM=xterm describes 8 colours; where the terminal says it has more (XTERM_VERSION,
VTE_VERSION, COLORTERM=truecolor or 24bit) the page is drawn with xterm-256color's colours, the
PC palette's own; inside tmux or screen those hints are the outer terminal's and count for
nothing, and NO_COLOR still means no colour."""

import re

from harness.game import MAIN_PROMPT
from harness.pty import PtyTerminal
from harness.waiting import expect

# The hints the tests' own terminal may give, empty (as unset) unless a case sets them.
NO_HINTS = {"XTERM_VERSION": "", "VTE_VERSION": "", "COLORTERM": ""}
PALETTE_COLOUR = re.compile(rb"\x1b\[[0-9;]*[34]8;5;[0-9]+")
BASIC_COLOUR = re.compile(rb"\x1b\[(?:[0-9;]*;)?[34][0-7](?:;[0-9;]*)?m")

CASES = [
    ("no hint", {}, "basic"),
    ("xterm", {"XTERM_VERSION": "XTerm(379)"}, "palette"),
    ("a VTE terminal", {"VTE_VERSION": "7006"}, "palette"),
    ("COLORTERM=truecolor", {"COLORTERM": "truecolor"}, "palette"),
    ("COLORTERM=24bit", {"COLORTERM": "24bit"}, "palette"),
    ("COLORTERM=rxvt-xpm", {"COLORTERM": "rxvt-xpm"}, "basic"),
    ("inside tmux", {"XTERM_VERSION": "XTerm(379)", "TMUX": "/nonexistent/tmux,1,0"}, "basic"),
    ("inside screen", {"VTE_VERSION": "7006", "STY": "1.pts-0.host"}, "basic"),
    ("NO_COLOR", {"XTERM_VERSION": "XTerm(379)", "NO_COLOR": "1"}, "none"),
]


def test_terminal_colour_hints(binary):
    for what, env, expected in CASES:
        with PtyTerminal(binary, 80, 25, env={**NO_HINTS, **env}, term="xterm") as game:
            game.wait_for(MAIN_PROMPT, 10)
            output = game.output()
            game.send("9")
            expect(game.wait_exit(10) == 0, f"{what}: the program did not end on 9")
        found = ("palette" if PALETTE_COLOUR.search(output) else
                 "basic" if BASIC_COLOUR.search(output) else "none")
        expect(found == expected, f"{what}: colours {found}, not {expected}")
