"""After the end on the web page, a key or a click starts the program again, the title screen the
in-memory console's; but only a touch or a key that begins after the end notice shows: not the
lifting of the finger that tapped "9", nor the repeats of a "9" held down."""

from harness.browser import Page, end_and_start_again, key_fields
from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.waiting import expect, wait_for

NOTICE = "document.getElementById('einde')"
# How long the end must stay after an event that may not restart the program.
STAYS_SECONDS = 1.0


def notice_shown(page):
    return page.evaluate(f"!{NOTICE}.hidden")


def wait_end(page):
    wait_for("the end notice", lambda: notice_shown(page))
    page.wait_screen("the cleared screen", lambda s: all(row == " " * 80 for row in s.rows))


def expect_end_stays(page, after):
    try:
        wait_for("the program to start again", lambda: not notice_shown(page),
                 timeout=STAYS_SECONDS)
    except AssertionError:
        return
    raise AssertionError(f"{after} started the program again")


def wait_restart(page, by):
    wait_for(f"the program to start again by {by}", lambda: not notice_shown(page))
    page.wait_row(MAIN_ROW, MAIN_PROMPT)


def tapped_nine(page):
    """A tap on the button "9" ends the program (the button answers its click, when the finger
    lifts); the tap does not start it again."""
    page.tap_element('#knoppen [data-key="9"]')
    wait_end(page)
    expect_end_stays(page, "the tap on 9")
    # A new tap does.
    # On the black below the screen, clear of the page's own switches.
    page.tap(*page.evaluate("[innerWidth / 2, innerHeight - 4]"))
    wait_restart(page, "a new tap")


def held_nine(page):
    """A "9" held down ends the program; its repeats do not start it again."""
    fields = key_fields("9")
    page.call("Input.dispatchKeyEvent", type="keyDown", **fields)
    wait_end(page)
    for _ in range(3):
        page.call("Input.dispatchKeyEvent", type="keyDown", autoRepeat=True, **fields)
    page.call("Input.dispatchKeyEvent", type="keyUp",
              **{k: v for k, v in fields.items() if k != "text"})
    expect_end_stays(page, "the repeats of a held 9")
    page.type("Space")
    wait_restart(page, "a new key")


def test_page_restart(site, screens):
    with Page(site, screens) as page:
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        end_and_start_again(page, lambda: page.type("Space"))
        end_and_start_again(page, lambda: page.click(100, 100))
    with Page(site, screens) as page:
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        expect(page.evaluate("getComputedStyle(document.getElementById('knoppen')).display")
               != "none", "no key buttons on a touch screen")
        tapped_nine(page)
        held_nine(page)
        tapped_nine(page)
