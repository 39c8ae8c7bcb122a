"""Without colours the page shows as on a monochrome display: bright as bold, no colour at all;
the instructions' pages too, their characters the in-memory console's."""

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.screen import console_screen
from harness.tmux import Session
from harness.waiting import expect

DISPLAYS = [
    ("xterm-mono", {}),
    ("vt100", {}),
    ("tmux-256color", {"NO_COLOR": "1"}),
]


def plain(cell):
    return not (cell.bold or cell.reverse or cell.underline or cell.blink)


def check_display(binary, term, env):
    what = f"TERM={term} {env}"
    with Session(binary, term=term, env=env) as s:
        scr = s.wait_row(MAIN_ROW, MAIN_PROMPT)
        coloured = {(c.fg, c.bg) for row in scr.cells for c in row} - {(None, None)}
        expect(not coloured, f"{what}: colours on a monochrome display: {coloured}")
        # The shaded border: bright white on black, so bold.
        border = scr.cell(1, 1)
        expect(border.ch == "░" and border.bold and not border.reverse and not border.underline,
               f"{what}: border cell {border}")
        # The box interior and the menu text: bright white on black too.
        menu_start = scr.row(15).index("1. Sommen-raster spelen") + 1
        for r, c in ((3, 5), (15, menu_start), (MAIN_ROW, scr.row(MAIN_ROW).index("K") + 1)):
            cell = scr.cell(r, c)
            expect(cell.bold and not cell.reverse, f"{what}: ({r}, {c}) is {cell}, not bold")
        expect(all(plain(c) for c in scr.cells[24]), f"{what}: row 25 is not plain")
        if term == "xterm-mono":
            # It cannot hide the cursor: parked on the page's last cell.
            expect(scr.cursor[:2] == (25, 80), f"{what}: cursor at {scr.cursor}")
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"{what}: exit status {status}")


def wait_page(s, page):
    """Without colours only the characters can be the console's."""
    want = console_screen("2", *["PgDn"] * (page - 1))
    return s.wait(lambda scr: all(scr.row(r) == want.row(r) for r in range(1, 26)),
                  what=f"page {page}'s rows")


def check_pages(scr):
    # The heading bars (black on light grey) show in reverse video and the page area (bright
    # white on black) in bold.
    coloured = {(c.fg, c.bg) for row in scr.cells for c in row} - {(None, None)}
    expect(not coloured, f"colours on a monochrome display: {coloured}")
    for c in (5, 6, 40, 75):
        for r in (3, 22):
            cell = scr.cell(r, c)
            expect(cell.reverse and not cell.bold, f"heading bar at {r},{c}: {cell}")
    for r, c in [(6, 6), (6, 20), (19, 10)]:
        cell = scr.cell(r, c)
        expect(cell.bold and not cell.reverse, f"page area at {r},{c}: {cell}")


def check_instructions(binary):
    with Session(binary, env={"NO_COLOR": "1"}) as s:
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        s.type("2")
        check_pages(wait_page(s, 1))
        s.key("NPage")
        check_pages(wait_page(s, 2))
        s.key("Escape")
        s.wait_row(MAIN_ROW, MAIN_PROMPT)


def test_terminal_monochrome(binary):
    for term, env in DISPLAYS:
        check_display(binary, term, env)
    check_instructions(binary)
