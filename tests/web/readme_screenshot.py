"""Makes the picture of the web page (doc/web-page.png) from a real run in headless Chromium,
with the page tests' own browser: a level-1 game with one digit typed in. Not a test, and no
test compares anything with the picture.

usage, in the source folder: PYTHONPATH=tests python3 -B tests/web/readme_screenshot.py
       build-web/site PATH-TO-web_screens OUTPUT.png
"""

import sys

from harness.browser import Page
from harness.game import Board, start_game

LEVEL = 1


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().split("\n\n")[-1])
    site, screens, output = sys.argv[1:]
    with Page(site, screens) as page:
        page.open()
        start_game(page, LEVEL)
        page.type("5")
        row = Board(LEVEL).cell_row(1)
        page.wait_screen("the digit", lambda screen: "5" in screen.row(row))
        page.screenshot(output)


if __name__ == "__main__":
    main()
