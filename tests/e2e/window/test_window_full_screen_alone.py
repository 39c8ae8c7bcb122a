"""Alt+Enter where no window manager grants full screen (Xvfb alone): the window keeps its size,
and the page is drawn for the size the window really has, centred as before, after the first
Alt+Enter and after the second and third. Each time a menu is opened after the key, so that what is read
back was drawn after Alt+Enter was taken."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_harness import (COLUMNS, E2E_DIR, ROWS, WindowSession, Xvfb, expect,  # noqa: E402
                            run_window_test)

sys.path.insert(0, E2E_DIR)
from test_game_play import LEVEL_PROMPT, MAIN_PROMPT  # noqa: E402


def cells(screen):
    return [[(c.ch, c.fg, c.bg) for c in (screen.cell(r, col) for col in range(1, COLUMNS + 1))]
            for r in range(1, ROWS + 1)]


def same_as(first):
    """A predicate: the window shows, cell for cell, what it showed at first."""
    want = cells(first)
    return lambda scr: cells(scr) == want


def main(binary, table):
    with Xvfb() as xvfb:
        with WindowSession(binary, xvfb, table) as s:
            main_menu = s.wait_row(20, MAIN_PROMPT)
            s.type("1")
            level_menu = s.wait_row(21, LEVEL_PROMPT)
            s.key("Escape")
            s.wait(same_as(main_menu), what="the main menu again")
            size = s.geometry()
            for toggle in range(1, 4):
                s.key("M-Enter")
                s.type("1")
                s.wait(same_as(level_menu), what=f"the level menu whole after Alt+Enter {toggle}")
                s.key("Escape")
                s.wait(same_as(main_menu), what=f"the main menu whole after Alt+Enter {toggle}")
                expect(s.geometry() == size, f"the window changed size: {s.geometry()}")


if __name__ == "__main__":
    run_window_test(main)
