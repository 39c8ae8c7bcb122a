"""A browser test leaves nothing behind: neither its own files nor what Chromium makes in the
temporary folder (org.chromium.Chromium.*) or in the home folder (its crash reporter's
database under ~/.config/chromium, its disk cache under ~/.cache, dconf's and fontconfig's
caches)."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.browser import Page, run_page_test  # noqa: E402
from harness.game import MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.home import left_in, throwaway_home  # noqa: E402
from harness.waiting import expect  # noqa: E402


def main(site, screens):
    with throwaway_home() as (home, private):
        with Page(site, screens) as page:
            page.open()
            page.wait_row(MAIN_ROW, MAIN_PROMPT)
        left = os.listdir(private)
        left_at_home = left_in(home)
    expect(left == [], f"left in the temporary folder: {left}")
    expect(left_at_home == [], f"left in the home folder: {left_at_home}")


if __name__ == "__main__":
    run_page_test(main)
