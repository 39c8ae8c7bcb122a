"""Makes the README's picture of the window (doc/window.png) from a real run, with the window
tests' own screenshot code: a level-3 game with a few digits typed in, in the 4:3 picture the
window opens with. Not a test, and no test compares anything with the picture.

usage, in the source folder: PYTHONPATH=tests python3 -B tests/e2e/window/readme_screenshot.py
       PATH-TO-sommen-raster PATH-TO-sommen_pixel_table OUTPUT.png
"""

import sys
import time

from harness.pixels import PixelTable
from harness.window import WindowSession, Xvfb

LEVEL = 3
# A small laptop's desktop: the window opens at the largest 4:3 picture that fits in 90 % of it.
DESKTOP = (1024, 768)
# The 4:3 picture cannot be read back into cells, so each key is given time to show.
SETTLE = 0.5


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().split("\n\n")[-1])
    binary, tool, output = sys.argv[1:]
    with Xvfb(*DESKTOP) as xvfb, WindowSession(binary, xvfb, PixelTable(tool),
                                               square_pixels=False) as s:
        time.sleep(2 * SETTLE)
        for key in ("1", str(LEVEL), "4", "Right", "7", "Down", "2"):
            if len(key) == 1:
                s.type(key)
            else:
                s.key(key)
            time.sleep(SETTLE)
        s.screenshot().save_png(output)


if __name__ == "__main__":
    main()
