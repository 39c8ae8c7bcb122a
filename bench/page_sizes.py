"""Prints the size of the game's screen on the web page in the viewports people use: a laptop
(1366 x 768), a full HD screen (1920 x 1080), a phone upright (390 x 844) and lying (844 x 390)
and a tablet (820 x 1180), the last three as touch screens.

Usage: PYTHONPATH=tests python3 -B bench/page_sizes.py SITE-FOLDER [QUERY]
       (QUERY such as ?pixels=vierkant)

Nothing here fails because of a figure.
"""

import sys

from harness.browser import Page
from harness.waiting import wait_for

VIEWPORTS = ((1366, 768, False), (1920, 1080, False), (390, 844, True), (844, 390, True),
             (820, 1180, True))


def main():
    site = sys.argv[1]
    query = sys.argv[2] if len(sys.argv) > 2 else ""
    with Page(site, None) as page:
        for width, height, touch in VIEWPORTS:
            page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=1, mobile=touch)
            page.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=1)
            page.open(query)
            wait_for("the first frame", lambda: page.evaluate("!!window.sommenRaster.ready"))
            w, h = page.evaluate("(() => { const r = document.getElementById('scherm')"
                                 ".getBoundingClientRect(); return [r.width, r.height]; })()")
            share = w * h / (width * height) * 100
            print(f"{width:4} x {height:<4}{' touch' if touch else '      '}: the screen "
                  f"{w:.0f} x {h:.0f} CSS px ({share:.0f} % of the viewport), "
                  f"text rows {h / 25:.1f} px")


if __name__ == "__main__":
    main()
