"""An 80 x 24 terminal is asked to become 80 x 25 at start, and given its size back at the end;
where it cannot grow (inside tmux or screen, or where it ignores the request) the notice says
what to do."""

import os
import re
import shutil
import subprocess
import tempfile

from harness.game import MAIN_PROMPT
from harness.pty import PtyTerminal
from harness.waiting import expect, wait_until

NOTICE = "Het venster is te klein"
ADVICE = "Maak het venster groter"
TMUX_ADVICE = "tmux set status off"
ONE_ROW_ADVICE = "Maak het venster waarin tmux draait een regel hoger."
LEAVE_ADVICE = "Met Ctrl+C stopt het spel."
XTERM_ADVICE = "xterm -geometry 80x25"
ANY_REQUEST = re.compile(rb"\x1b\[8;[0-9]+;[0-9]+t")


def request(columns, rows):
    return f"\x1b[8;{rows};{columns}t".encode()


def test_grows_and_gives_back(binary):
    # The pty plays a terminal that honours the request: it resizes when asked.
    for columns, rows in ((80, 24), (60, 20), (120, 24)):
        with PtyTerminal(binary, columns, rows) as game:
            wanted = (max(columns, 80), max(rows, 25))
            game.wait_for(request(*wanted), 10)
            since = game.mark()
            game.resize(*wanted)
            game.wait_for(MAIN_PROMPT, 10, since)
            since = game.mark()
            game.send("9")
            game.wait_for(request(columns, rows), 10, since)
            expect(game.wait_exit(10) == 0, "the program did not end on 9")


def test_not_asked(binary):
    cases = [
        ("80 x 25 already", 80, 25, {}, "xterm-256color"),
        ("larger already", 100, 30, {}, "xterm-256color"),
        # A tmux that cannot be asked (no server at that socket): the status line's advice.
        ("inside tmux", 80, 24, {"TMUX": "/nonexistent/tmux-socket,1,0"}, "tmux-256color"),
        ("TERM=tmux", 80, 24, {}, "tmux-256color"),
        ("inside screen", 80, 24, {"STY": "1.pts-0.host"}, "screen"),
        ("TERM=screen", 80, 24, {}, "screen-256color"),
    ]
    for what, columns, rows, env, term in cases:
        with PtyTerminal(binary, columns, rows, env=env, term=term) as game:
            if rows < 25:
                game.wait_for(ADVICE, 10)
                since = game.mark()
                game.resize(80, 25)  # as the player does, since the terminal was not asked
                game.wait_for(MAIN_PROMPT, 10, since)
            else:
                game.wait_for(MAIN_PROMPT, 10)
            game.send("9")
            expect(game.wait_exit(10) == 0, f"{what}: the program did not end on 9")
            expect(not ANY_REQUEST.search(game.output()), f"{what}: the terminal was asked to resize")
            in_tmux = "TMUX" in env or term.startswith("tmux")
            if rows < 25:
                expect((TMUX_ADVICE.encode() in game.output()) == in_tmux,
                       f"{what}: the tmux advice is {'missing' if in_tmux else 'out of place'}")


def test_ignored(binary):
    # A terminal that ignores the request: the notice stays, with what to do; and a size the
    # player chose is kept at the end.
    with PtyTerminal(binary, 80, 24) as game:
        game.wait_for(request(80, 25), 10)
        game.wait_for(ADVICE, 10)
        expect(NOTICE.encode() in game.output(), "the notice is missing")
        game.send("9")  # behind the notice, dropped
        since = game.mark()
        game.resize(90, 25)
        game.wait_for(MAIN_PROMPT, 10, since)
        since = game.mark()
        game.send("9")
        expect(game.wait_exit(10) == 0, "the program did not end on 9")
        expect(not ANY_REQUEST.search(game.output()[since:]), "a size was given back after a resize")


def test_advice_and_leaving(binary):
    # xterm (it sets XTERM_VERSION) ignores the request unless told otherwise: the notice says
    # how; elsewhere it does not. Behind the notice the game's keys are dropped, and Ctrl+C ends
    # the game, as the notice says.
    # An empty XTERM_VERSION counts as unset, also when the tests themselves run in an xterm.
    cases = (("xterm", {"XTERM_VERSION": "XTerm(379)"}, True),
             ("another terminal", {"XTERM_VERSION": ""}, False))
    for what, env, xterm_advice in cases:
        with PtyTerminal(binary, 80, 24, env=env) as game:
            game.wait_for(LEAVE_ADVICE, 10)
            expect((XTERM_ADVICE.encode() in game.output()) == xterm_advice,
                   f"{what}: the xterm advice is {'missing' if xterm_advice else 'out of place'}")
            game.send("\x03")
            expect(game.wait_exit(10) is not None, f"{what}: Ctrl+C did not end the game")


def test_real_tmux(binary):
    # tmux in an 80 x 24 terminal: its status line takes a row, and the terminal lacks one more.
    # With the status line off the notice says only the latter; at 80 x 25 the game goes on.
    tmux = shutil.which("tmux")
    expect(tmux is not None, "tmux is not installed")
    with tempfile.TemporaryDirectory(prefix="sommen-e2e-") as folder:
        server = [tmux, "-S", os.path.join(folder, "tmux.sock"), "-f", "/dev/null"]

        def pane():
            return subprocess.run(server + ["capture-pane", "-p"], capture_output=True,
                                  text=True).stdout

        def notice_says(wanted, unwanted=None):
            def check():
                text = pane()
                return wanted in text and (unwanted is None or unwanted not in text)
            return check

        try:
            with PtyTerminal(tmux, 80, 24,
                             arguments=server[1:] + ["new-session", os.path.abspath(binary),
                                                     "--stil"]) as client:
                wait_until(notice_says(TMUX_ADVICE), 10, "the status line's advice",
                           describe=pane)
                expect(ONE_ROW_ADVICE in pane(), f"the missing row is not mentioned:\n{pane()}")
                subprocess.run(server + ["set", "-g", "status", "off"], check=True)
                wait_until(notice_says(ONE_ROW_ADVICE, TMUX_ADVICE), 10,
                           "the missing row alone, with the status line off", describe=pane)
                expect("nu 80 x 24" in pane(), f"the pane is not 80 x 24:\n{pane()}")
                client.resize(80, 25)
                wait_until(notice_says(MAIN_PROMPT), 10, "the main menu at 80 x 25",
                           describe=pane)
                client.send("9")
                expect(client.wait_exit(10) == 0, "tmux did not end with the game")
        finally:
            subprocess.run(server + ["kill-server"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
