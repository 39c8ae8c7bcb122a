"""Alt+Enter where no window manager grants full screen (Xvfb alone): the window keeps its size,
and the page is drawn for the size the window really has, centred as before, after the first
Alt+Enter and after the second and third. Under a window manager (openbox) the window fills the
screen and comes back, the page whole each time. Each time a menu is opened after the key, so
that what is read back was drawn after Alt+Enter was taken."""

from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW
from harness.screen import COLUMNS, ROWS
from harness.waiting import expect
from harness.window import WindowSession, Xvfb, start_window_manager


def cells(screen):
    return [[(c.ch, c.fg, c.bg) for c in (screen.cell(r, col) for col in range(1, COLUMNS + 1))]
            for r in range(1, ROWS + 1)]


def same_as(first):
    """A predicate: the window shows, cell for cell, what it showed at first."""
    want = cells(first)
    return lambda scr: cells(scr) == want


SCREEN = (1600, 1000)  # the harness's Xvfb


def toggles(binary, table, xvfb, sizes):
    """Alt+Enter three times; after each the window has the size `sizes` gives for the toggle
    (None: as it opened) and shows the page whole."""
    with WindowSession(binary, xvfb, table) as s:
        main_menu = s.wait_row(MAIN_ROW, MAIN_PROMPT)
        s.type("1")
        level_menu = s.wait_row(21, LEVEL_PROMPT)
        s.key("Escape")
        s.wait(same_as(main_menu), what="the main menu again")
        opened = s.geometry()
        for toggle in range(1, 4):
            s.key("M-Enter")
            s.type("1")
            s.wait(same_as(level_menu), what=f"the level menu whole after Alt+Enter {toggle}")
            s.key("Escape")
            s.wait(same_as(main_menu), what=f"the main menu whole after Alt+Enter {toggle}")
            want = sizes(toggle) or opened
            expect(s.geometry() == want,
                   f"after Alt+Enter {toggle} the window is {s.geometry()}, not {want}")


def test_window_full_screen(binary, table):
    with Xvfb() as xvfb:
        toggles(binary, table, xvfb, lambda toggle: None)
    with Xvfb() as xvfb:
        wm = start_window_manager(xvfb)
        try:
            toggles(binary, table, xvfb, lambda toggle: SCREEN if toggle % 2 else None)
        finally:
            wm.terminate()
            wm.wait()
