"""Glyphs typed as text on the web page: those whose code page 437 code is a control code ("←"
is Esc's 27, "♪" Enter's 13, "◘" 8, "○" 9) and those the code page lacks ("€", an emoji) are
keys the screen refuses, each with one click, and never act as a control key."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.browser import (ALT, CTRL, Page, click_frames, run_page_test, scheduled_runs, type_text)  # noqa: E402
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.waiting import expect, wait_for  # noqa: E402

# Each glyph as typed, with DevTools' modifier bits: Ctrl+Alt is AltGr on Windows' layouts.
GLYPHS = [("←", 0), ("♪", 0), ("◘", 0), ("○", 0), ("€", 0), ("😀", 0), ("€", ALT | CTRL),
          ("←", ALT | CTRL)]
# After a click, how long no second one may follow.
QUIET_SECONDS = 0.4


def one_click(page, what, before):
    """Waits for the click after the first `before` runs of the scheduled audio; it must be one
    whole click, alone."""
    def whole():
        runs = scheduled_runs(page)[before:]
        return runs and runs[0][2] >= click_frames(runs[0][1]) and runs

    runs = wait_for(f"the click of {what}", whole, timeout=10)
    expect(runs[0][2] == click_frames(runs[0][1]), f"{what}: {runs[0][2]} samples, not a click")
    try:
        extra = wait_for("a second click", lambda: scheduled_runs(page)[before + 1:],
                         timeout=QUIET_SECONDS)
    except AssertionError:
        return
    raise AssertionError(f"{what} clicked more than once: {extra}")


def main(site, screens):
    with Page(site, screens) as page:
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        page.evaluate("window.sommenRaster.scheduled = []")
        # A key that lets the page's sound start, refused with its click (sounding from where
        # it has got to by the time the audio runs).
        page.type("x")
        first = wait_for("the first click", lambda: scheduled_runs(page))[0]
        wait_for("the first click to end", lambda: page.evaluate(
            "(a => a.currentTime * a.sampleRate)(window.sommenRaster.audio)") > first[0] + first[2])
        page.type("1")
        level_menu = page.wait_row(21, LEVEL_PROMPT)
        expect(not level_menu.differences(page.expected("1")), "the level menu differs")
        for glyph, modifiers in GLYPHS:
            before = len(scheduled_runs(page))
            type_text(page, glyph, modifiers)
            one_click(page, glyph, before)
            # Still the level menu, unchanged: no Esc took it back to the main menu.
            differences = page.screen().differences(page.expected("1"))
            expect(not differences, f"after {glyph}:\n" + "\n".join(differences))
        # Esc itself still leaves the menu.
        page.type("Esc")
        page.wait_row(MAIN_ROW, MAIN_PROMPT)


if __name__ == "__main__":
    run_page_test(main)
