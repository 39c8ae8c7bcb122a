"""Without colours the page shows as on a monochrome display: bright as bold, no colour at all."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.game import MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.waiting import expect, run_test  # noqa: E402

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


def check(binary):
    for term, env in DISPLAYS:
        check_display(binary, term, env)


run_test(check)
