"""A browser test leaves nothing behind: neither its own files nor what Chromium makes in the
temporary folder (org.chromium.Chromium.*) or in the home folder (its crash reporter's
database under ~/.config/chromium, its disk cache under ~/.cache, dconf's and fontconfig's
caches)."""

import os

from harness.browser import Page
from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.home import left_in, throwaway_home
from harness.waiting import expect


def test_browser_leaves_nothing(site, screens):
    with throwaway_home() as (home, private):
        with Page(site, screens) as page:
            page.open()
            page.wait_row(MAIN_ROW, MAIN_PROMPT)
        left = os.listdir(private)
        left_at_home = left_in(home)
    expect(left == [], f"left in the temporary folder: {left}")
    expect(left_at_home == [], f"left in the home folder: {left_at_home}")
