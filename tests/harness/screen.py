"""Screens read back into cells, whatever showed them (a terminal, a window, a canvas), and the
in-memory console's screen after the same keys, to compare them with row by row."""

import os
import subprocess
from dataclasses import dataclass

ROWS, COLUMNS = 25, 80
BLANKS = (" ", "\u00a0", "\0")
HEX = "0123456789abcdef"
# The colours a terminal's defaults stand for: its own background is the page's black, its own
# foreground the page's light grey.
DEFAULT_BG, DEFAULT_FG = 0, 7


@dataclass(frozen=True)
class Cell:
    ch: str
    fg: object = None  # PC colour 0-15; None for a terminal's default or where there is no ink
    bg: object = None
    bold: bool = False
    reverse: bool = False
    underline: bool = False
    blink: bool = False
    line_drawing: bool = False  # drawn from a terminal's line-drawing set (ch is its letter)
    others: tuple = ()  # the other (ch, fg, bg) readings of a picture that draws the same pixels


class Screen:
    """Rows of cells, 1-based like the program's own positions; the cursor as (row, column,
    visible)."""

    def __init__(self, cells, cursor):
        self.cells = cells
        self.height = len(cells)
        self.width = len(cells[0]) if cells else 0
        self.cursor = cursor

    def row(self, r):
        return "".join(cell.ch for cell in self.cells[r - 1])

    def cell(self, r, c):
        return self.cells[r - 1][c - 1]

    def text(self):
        return "\n".join(self.row(r) for r in range(1, self.height + 1))

    def __str__(self):
        return self.text()


def colour_pair(cell):
    """A cell's colours as "fb" (foreground and background digit); a blank shows no ink, so its
    background stands for both."""
    bg = DEFAULT_BG if cell.bg is None else cell.bg
    fg = bg if cell.ch in BLANKS else DEFAULT_FG if cell.fg is None else cell.fg
    return "".join(HEX[v] if isinstance(v, int) and 0 <= v < 16 else "?" for v in (fg, bg))


def colour_row(screen, r):
    return "".join(colour_pair(cell) for cell in screen.cells[r - 1])


class ConsoleScreen(Screen):
    """A screen in the screens tool's form: 25 rows of glyphs, 25 rows of colour pairs ("fb" a
    cell) and "cursor ROW COLUMN" or "cursor none"."""

    def __init__(self, text):
        lines = text.split("\n")
        self.rows = lines[:ROWS]
        self.colours = lines[ROWS:2 * ROWS]
        words = lines[2 * ROWS].split()
        cells = [[Cell(ch, *self._pair(r, c)) for c, ch in enumerate(row)]
                 for r, row in enumerate(self.rows)]
        visible = words[1] != "none"
        super().__init__(cells, (int(words[1]), int(words[2]), True) if visible else
                         (1, 1, False))
        # The page's form: (row, column) while the cursor shows, None while it does not.
        self.cursor = (int(words[1]), int(words[2])) if visible else None

    def _pair(self, r, c):
        pair = self.colours[r][2 * c:2 * c + 2]
        return tuple(HEX.index(d) if d in HEX else None for d in pair)

    def colour(self, r, c):
        return self._pair(r - 1, c - 1)

    def differences(self, other):
        """Rows that differ, in glyphs or colours, as readable lines."""
        lines = []
        for r in range(ROWS):
            if self.rows[r] != other.rows[r] or self.colours[r] != other.colours[r]:
                lines.append(f"row {r + 1}:\n  seen  {self.rows[r]}\n        {self.colours[r]}"
                             f"\n  want  {other.rows[r]}\n        {other.colours[r]}")
        return lines


def run_screens(tool, *arguments):
    return subprocess.run([tool, *arguments], check=True, capture_output=True, text=True).stdout


def screens_tool():
    tool = os.environ.get("SOMMEN_SCREENS")
    if not tool:
        raise AssertionError("SOMMEN_SCREENS does not name the screens tool (web_screens)")
    return tool


def console_screen(*keys, tool=None, time_of_day=None):
    """The in-memory console's screen once the program has read `keys` (each typed when it
    waits: a character, or Esc, Enter, Space, F1, Up, Down, Left, Right, PgUp, PgDn), from the
    screens tool (by default the one SOMMEN_SCREENS names); with `time_of_day` (seconds since
    midnight) the console's clock on the wall stands still there, as a program's frozen one."""
    frozen = [] if time_of_day is None else ["--time-of-day", str(time_of_day)]
    return ConsoleScreen(run_screens(tool or screens_tool(), "expect", *frozen, *keys))


def row_differences(seen, want):
    """Rows where `seen` (any Screen) differs from the console's screen `want`, in characters or
    colours, as readable lines."""
    lines = []
    for r in range(1, ROWS + 1):
        text, colours = seen.row(r), colour_row(seen, r)
        if text == want.row(r) and colours == want.colours[r - 1]:
            continue
        bad = [c for c in range(1, COLUMNS + 1)
               if seen.cell(r, c).ch != want.cell(r, c).ch or
               colour_pair(seen.cell(r, c)) != colour_pair(want.cell(r, c))]
        if bad:
            lines.append(f"row {r} (columns {bad[0]}..{bad[-1]}):\n  seen  {text}\n"
                         f"        {colours}\n  want  {want.row(r)}\n"
                         f"        {want.colours[r - 1]}")
    return lines


def wait_console_screen(session, want, what, timeout=5.0, cursor=False):
    """Waits until `session`'s screen shows what the console's screen `want` does, characters and
    colours, and with `cursor` the cursor where the console's shows (a blinking one is waited
    for), and returns it; the rows that differ, with what they should be, where it never
    comes."""
    def same(scr):
        return (not row_differences(scr, want) and
                (not cursor or shown_cursor(scr) == shown_cursor(want)))

    try:
        return session.wait(same, timeout, what)
    except AssertionError:
        scr = session.screen()
        found = row_differences(scr, want)
        if cursor:
            found.append(f"cursor {shown_cursor(scr)}, want {shown_cursor(want)}")
        raise AssertionError(f"{what} not shown:\n" + "\n".join(found)) from None


def shown_cursor(screen):
    """Where the cursor shows, as (row, column), or None: the same for every kind of screen."""
    if isinstance(screen, ConsoleScreen):
        return screen.cursor
    row, column, visible = screen.cursor
    return (row, column) if visible else None


def expect_console_screen(scr, want, what):
    """Fails unless `scr` shows what the console's screen `want` does, characters and colours."""
    found = row_differences(scr, want)
    if found:
        raise AssertionError(f"{what} differs from the console's screen:\n" + "\n".join(found))
