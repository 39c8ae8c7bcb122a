"""Reduced motion (prefers-reduced-motion, set with Emulation.setEmulatedMedia): the game's
cursor is shown steady and nothing wakes the page while the game waits; without it the cursor
blinks, and the page follows the setting when it changes during a game."""

import time

from harness.browser import Page
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW, Board
from harness.waiting import expect, wait_for

# The cursor changes every 16 frames of 70 Hz (0.23 s): this is several of its blinks.
WATCH_SECONDS = 1.5
# And at least this many screens: on a busy machine a screen takes long to read, and a few
# reads may all fall in the same phase of the blink.
WATCH_SCREENS = 12


def motion(page, value):
    page.call("Emulation.setEmulatedMedia",
              features=[{"name": "prefers-reduced-motion", "value": value}])


def counters(page):
    return page.evaluate("[window.sommenRaster.draws, window.sommenRaster.waits]")


def watch(page, cell):
    """Screens read for a while: how many showed the cursor on `cell` and how many none, and
    the draws and waits the page counted meanwhile."""
    before = counters(page)
    shown = hidden = 0
    deadline = time.monotonic() + WATCH_SECONDS
    while time.monotonic() < deadline or shown + hidden < WATCH_SCREENS:
        cursor = page.screen().cursor
        expect(cursor in (cell, None), f"cursor at {cursor}")
        shown += cursor == cell
        hidden += cursor is None
    after = counters(page)
    return shown, hidden, after[0] - before[0], after[1] - before[1]


def test_page_motion(site, screens):
    with Page(site, screens) as page:
        motion(page, "reduce")
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        page.type("1")
        page.wait_row(21, LEVEL_PROMPT)
        page.type("1")
        b = Board(1)
        cell = (b.cell_row(1), b.digit_column(1))
        page.wait_screen("the cursor on the first cell", lambda s: s.cursor == cell)

        shown, hidden, draws, waits = watch(page, cell)
        expect(hidden == 0 and shown > 0, f"reduced motion: cursor off in {hidden} of "
               f"{shown + hidden} screens")
        expect(draws == 0 and waits == 0,
               f"reduced motion: {draws} draws and {waits} wake-ups while the game waits")

        # The setting lifted during the game: the cursor blinks again, drawn by its timer.
        motion(page, "no-preference")
        wait_for("the cursor to blink off", lambda: page.screen().cursor is None)
        shown, hidden, draws, waits = watch(page, cell)
        expect(shown > 0 and hidden > 0, f"no preference: {shown} on, {hidden} off")
        expect(draws > 0 and waits > 0, f"no preference: {draws} draws, {waits} wake-ups")

        # And asked for again: steady at once, whichever phase the cursor was in.
        motion(page, "reduce")
        page.wait_screen("the cursor steady on", lambda s: s.cursor == cell)
        time.sleep(0.3)  # a wake-up already under way may still come
        shown, hidden, draws, waits = watch(page, cell)
        expect(hidden == 0 and draws == 0 and waits == 0,
               f"reduced again: {hidden} screens without the cursor, {draws} draws, "
               f"{waits} wake-ups")
