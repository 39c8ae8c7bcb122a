"""Outside a UTF-8 locale the title screen keeps its shape: line drawing, else ASCII stand-ins;
and on a terminal of eight colours (TERM=screen) it is the in-memory console's, every row in
characters and colours."""

import re

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.screen import console_screen, wait_console_screen
from harness.tmux import Session
from harness.waiting import expect

C_LOCALE = {"LANG": "C", "LC_ALL": "C"}
ESCAPE = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z@]|\][^\x07]*\x07|[()][0-9A-Za-z])")
SHIFT_OUT, SHIFT_IN = "\x0e", "\x0f"


def cells_with_charset(s):
    """The pane's rows as (character, drawn from the line-drawing set) pairs."""
    capture = s.tmux("capture-pane", "-p", "-e", "-N", "-t", "e2e")
    rows, line_drawing = [], False
    for line in capture.split("\n")[:25]:
        row, pos = [], 0
        while pos < len(line):
            m = ESCAPE.match(line, pos)
            if m:
                pos = m.end()
                continue
            ch = line[pos]
            pos += 1
            if ch in (SHIFT_OUT, SHIFT_IN):
                line_drawing = ch == SHIFT_OUT
            else:
                row.append((ch, line_drawing))
        rows.append(row + [(" ", False)] * (80 - len(row)))
    return rows


def text(row, first, last):
    return "".join(ch for ch, _ in row[first - 1:last])


def line_drawn(row, first, last):
    return all(acs for _, acs in row[first - 1:last])


def check_line_drawing(binary, term):
    with Session(binary, term=term, env=C_LOCALE) as s:
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        rows = cells_with_charset(s)
        frame_top, frame_side = rows[1], rows[2]
        expect(text(rows[0], 1, 79) == "a" * 79 and line_drawn(rows[0], 1, 79),
               f"TERM={term}: the shaded border is not the checker board: {rows[0]}")
        expect(text(frame_top, 1, 79) == "aaal" + "q" * 71 + "kaaa" and
               line_drawn(frame_top, 1, 79), f"TERM={term}: frame top {text(frame_top, 1, 80)!r}")
        expect(text(frame_side, 4, 4) == "x" and text(frame_side, 76, 76) == "x" and
               line_drawn(frame_side, 4, 4) and line_drawn(frame_side, 76, 76),
               f"TERM={term}: frame sides {text(frame_side, 1, 80)!r}")
        menu = rows[14]
        start = text(menu, 1, 80).index("1. Sommen-raster spelen") + 1
        expect(not line_drawn(menu, start, start + 22), f"TERM={term}: menu text line-drawn")
        expect(all(ord(ch) < 128 for row in rows for ch, _ in row),
               f"TERM={term}: bytes beyond ASCII outside a UTF-8 locale")
        s.type("9")


def check_ascii(binary, term):
    # No line-drawing set at all: every glyph has its ASCII stand-in of the same shape.
    with Session(binary, term=term, env=C_LOCALE) as s:
        scr = s.wait_row(MAIN_ROW, MAIN_PROMPT)
        expect(scr.row(1)[:79] == "." * 79, f"TERM={term}: border {scr.row(1)!r}")
        expect(scr.row(2)[:79] == "...+" + "=" * 71 + "+...", f"TERM={term}: {scr.row(2)!r}")
        expect(scr.row(3)[3] == "|" and scr.row(3)[75] == "|", f"TERM={term}: {scr.row(3)!r}")
        expect(scr.row(23)[:79] == "...+" + "=" * 71 + "+...", f"TERM={term}: {scr.row(23)!r}")
        expect("#" in scr.row(5) and set(scr.row(5)[5:72]) <= {"#", " "},
               f"TERM={term}: block letters {scr.row(5)!r}")
        expect(all(ord(ch) < 128 for ch in scr.text()), f"TERM={term}: bytes beyond ASCII")
        s.type("9")


def check_colours(binary, term):
    with Session(binary, term=term) as s:
        wait_console_screen(s, console_screen(), f"the title screen under TERM={term}")
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"exit status {status} under TERM={term}")


def test_terminal_glyphs(binary):
    for term in ("tmux-256color", "vt100", "xterm"):
        check_line_drawing(binary, term)
    check_ascii(binary, "sun")
    check_colours(binary, "screen")
