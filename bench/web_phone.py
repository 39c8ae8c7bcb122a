"""Measures the page as a phone's player has it, in headless Chromium's device emulation with
touch events, and prints the figures: a cell's tap area at levels 1, 4 and 8 on phones 360,
390 and 430 CSS px wide (found by tapping around cell 2, 2 and seeing which cell the game
chooses), and the rectangles of the keys and switches on each screen size, upright and lying.

Usage: web_phone.py SITE-FOLDER SCREENS-TOOL    (make bench-web runs it)

Nothing here fails because of a figure.
"""

import os
import sys

from harness import game
from harness.browser import Page
from harness.phone import emulate, pressable, start_level, tap_extent
from harness.waiting import wait_for

PHONES = ((360, 640), (390, 844), (430, 932))
LEVELS = (1, 4, 8)
VIEWPORTS = ((320, 480), (360, 560), (375, 548), (390, 844), (480, 320), (568, 320),
             (844, 390), (820, 1180), (1180, 820))
TABLET = 600


def keys_text(page):
    return "; ".join(f"{name} {x:.0f},{y:.0f} {w:.0f}×{h:.0f}"
                     for name, x, y, w, h, _, _ in pressable(page))


def settle(page, want):
    """Once the keys the screen reads show."""
    wait_for("the screen's keys", lambda: want <= {k[0] for k in pressable(page)}, timeout=5)


def main():
    site, screens = sys.argv[1], sys.argv[2]
    os.environ["SOMMEN_SCREENS"] = os.path.abspath(screens)
    with Page(site, screens) as page:
        print("a cell's tap area (cell 2, 2; CSS px, to a whole pixel):")
        for width, height in PHONES:
            for level in LEVELS:
                emulate(page, width, height, 3)
                page.open()
                start_level(page, level)
                (w, h), _ = tap_extent(page, 2, 2)
                print(f"  {width} x {height}, level {level}: {w:.0f} x {h:.0f}")
        print("the keys and switches (name x,y width×height, CSS px):")
        for width, height in VIEWPORTS:
            emulate(page, width, height, 2 if min(width, height) >= TABLET else 3)
            page.open()
            page.wait_row(game.MAIN_ROW, game.MAIN_PROMPT)
            settle(page, {"1", "2", "9"})
            print(f"  {width} x {height}, the main menu: {keys_text(page)}")
            page.type("1")
            page.wait_row(21, game.LEVEL_PROMPT)
            settle(page, {"8", "Escape"})
            print(f"  {width} x {height}, the level menu: {keys_text(page)}")
            page.type("8")
            page.wait_row(game.MESSAGE_ROW, game.TRY)
            settle(page, {"0", "ArrowUp", "F1"})
            print(f"  {width} x {height}, a game: {keys_text(page)}")
            page.type("Esc")
            settle(page, {"j", "n"})
            page.type("j")
            page.wait_row(game.MAIN_ROW, game.MAIN_PROMPT)
            page.type("2")
            page.wait_row(3, "INSTRUKTIES")
            page.type("PgDn")
            settle(page, {"PageUp", "PageDown"})
            print(f"  {width} x {height}, the instructions: {keys_text(page)}")


if __name__ == "__main__":
    main()
