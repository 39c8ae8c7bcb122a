"""The game in a real xterm, as Debian starts it (TERM=xterm, whose description has 8 colours):
xterm has 256 and says so (XTERM_VERSION), so the page comes in the PC's own colours, as with
TERM=xterm-256color. Every pixel of the instructions page is one of the sixteen PC colours as
xterm's 256-colour palette shows them; with the terminal's 8 colours the heading's bright white
would stand on xterm's own light grey and be hard to read."""

import os
from collections import Counter

from harness.desktop import Desktop
from harness.tmux import PC_TO_XTERM256
from harness.waiting import expect, wait_until

TITLE = "sommen-xterm-colours"
PAGE_TIMEOUT = 20.0
CUBE_LEVELS = (0, 95, 135, 175, 215, 255)
LIGHT_GREY, BRIGHT_WHITE = 7, 15  # the heading's colours, PC numbers


def xterm_rgb(index):
    """The colour xterm shows for a 256-colour index of the cube or the grey ramp."""
    if index >= 232:
        grey = 8 + 10 * (index - 232)
        return grey, grey, grey
    index -= 16
    return CUBE_LEVELS[index // 36], CUBE_LEVELS[index // 6 % 6], CUBE_LEVELS[index % 6]


PALETTE = {xterm_rgb(index): pc for pc, index in enumerate(PC_TO_XTERM256)}


def colours(shot):
    counts = Counter()
    for row in shot.rgb_rows():
        counts.update(zip(row[0::3], row[1::3], row[2::3]))
    return counts


def test_terminal_xterm_colours(binary):
    with Desktop() as desktop:
        desktop.start(["xterm", "-geometry", "80x25", "-title", TITLE, "-e",
                       os.path.abspath(binary), "--stil"])
        window = desktop.window(TITLE)
        desktop.keys("2")  # the instructions
        heading = {xterm_rgb(PC_TO_XTERM256[LIGHT_GREY]), xterm_rgb(PC_TO_XTERM256[BRIGHT_WHITE])}
        seen = {}

        def page_shown():
            seen["colours"] = colours(desktop.screenshot(window))
            return heading <= set(seen["colours"])

        wait_until(page_shown, PAGE_TIMEOUT, "the instructions' heading in the PC's colours",
                   0.2, lambda: f"colours seen: {seen['colours'].most_common(12)}; "
                                f"xterm said:\n{desktop.log_text()}")
        others = {rgb: n for rgb, n in seen["colours"].items() if rgb not in PALETTE}
        expect(not others, f"colours outside the PC palette: {others}")
