"""Makes the README's picture of the window (doc/window.png) from a real run, with the window
tests' own screenshot code: a level-3 game with a few digits typed in. Not a test, and no test
compares anything with the picture.

usage, in the source folder: PYTHONPATH=tests python3 -B tests/e2e/window/readme_screenshot.py
       PATH-TO-sommen-raster PATH-TO-sommen_pixel_table OUTPUT.png
"""

import sys

from harness.game import Board, start_game
from harness.pixels import PixelTable
from harness.window import WindowSession, Xvfb


LEVEL = 3
# A desktop on which the window opens at the page's own size, 720 x 400.
DESKTOP = (1024, 768)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().split("\n\n")[-1])
    binary, tool, output = sys.argv[1:]
    with Xvfb(*DESKTOP) as xvfb, WindowSession(binary, xvfb, PixelTable(tool)) as s:
        start_game(s, LEVEL)
        b = Board(LEVEL)
        for digit, key in (("4", "Right"), ("7", "Down"), ("2", None)):
            s.type(digit)
            if key:
                s.key(key)
        s.wait(lambda scr: scr.row(b.cell_row(2))[b.digit_column(2) - 1] == "2"
               and scr.cursor[2], what="the digits and the cursor")
        s.screenshot().save_png(output)


if __name__ == "__main__":
    main()
