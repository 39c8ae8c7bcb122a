"""The web page's keys and waits: the keys the game reads are kept from the browser and the
browser's own keys are not; the touch buttons type keys; no script runs while the menu waits."""

import json
import time

from harness.browser import ALT, CTRL, Page
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW
from harness.waiting import expect, wait_for

# Keys the game reads that the main menu refuses (with a click), so that the menu stays.
GAME_KEYS = ["F1", "Up", "Down", "Left", "Right", "PgUp", "PgDn", "Space", "Esc", "Enter", "0",
             "3", "8", "j", "J", "n", "N"]
# The browser's own keys, as DOM events: typed for real they would reload or close the tab.
# Alt+F1 and Alt+F4 move the cursor on the square (upper-cased into arrows), yet no screen
# lists them: they stay the browser's.
BROWSER_KEYS = [("F5", {}), ("r", {"ctrlKey": True}), ("w", {"ctrlKey": True}), ("F11", {}),
                ("F12", {}), ("ArrowLeft", {"altKey": True}), ("Tab", {}),
                ("F4", {"altKey": True}), ("F1", {"altKey": True})]
IDLE_SECONDS = 3.0
# What the browser itself may spend in tasks meanwhile; the page's script gets next to nothing.
MOST_TASK_SECONDS = 0.05
MOST_SCRIPT_SECONDS = 0.005


def install_key_log(page):
    # Listens after the page's own handler, which listens first (capture) on the window.
    page.evaluate("window.keyLog = []; window.addEventListener('keydown', "
                  "e => window.keyLog.push([e.key, e.defaultPrevented]))")


def check_game_keys_kept(page):
    install_key_log(page)
    for token in GAME_KEYS:
        page.type(token)
    log = wait_for("every key logged", lambda: (lambda log: len(log) == len(GAME_KEYS) and log)(
        page.evaluate("window.keyLog")))
    kept = [key for key, prevented in log if not prevented]
    expect(not kept, f"the browser also got {kept}")
    # A key typed with Ctrl or Alt that the game does not read stays the browser's.
    page.evaluate("window.keyLog = []")
    page.type("Left", ALT)
    page.type("1", CTRL)
    log = wait_for("Alt+Left and Ctrl+1 logged", lambda: (lambda log: len(log) == 2 and log)(
        page.evaluate("window.keyLog")))
    expect(not any(prevented for _, prevented in log), f"kept from the browser: {log}")


def check_browser_keys_left(page):
    for key, modifiers in BROWSER_KEYS:
        options = json.dumps(dict(key=key, bubbles=True, cancelable=True, **modifiers))
        kept = page.evaluate(f"(() => {{ const e = new KeyboardEvent('keydown', {options}); "
                             "window.dispatchEvent(e); return e.defaultPrevented; })()")
        expect(not kept, f"{key} {modifiers} kept from the browser")


def metrics(page):
    values = page.call("Performance.getMetrics")["metrics"]
    return {m["name"]: m["value"] for m in values}


def check_idle(page):
    """While the main menu waits, no timer and no animation frame runs any script."""
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    page.call("Performance.enable", timeDomain="threadTicks")
    # The refused keys' clicks play out first.
    wait_for("the clicks to play out", lambda: not page.evaluate("window.sommenRaster.sounding()"))
    draws = page.evaluate("window.sommenRaster.draws")
    before = metrics(page)
    time.sleep(IDLE_SECONDS)
    after = metrics(page)
    script = after["ScriptDuration"] - before["ScriptDuration"]
    task = after["TaskDuration"] - before["TaskDuration"]
    expect(script < MOST_SCRIPT_SECONDS, f"{script * 1000:.1f} ms of script in {IDLE_SECONDS} s")
    expect(task < MOST_TASK_SECONDS, f"{task * 1000:.1f} ms of tasks in {IDLE_SECONDS} s")
    expect(page.evaluate("window.sommenRaster.draws") == draws, "the canvas was drawn meanwhile")


def check_touch_buttons(page):
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    page.open()
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    shown = page.evaluate("document.querySelector('#knoppen [data-key=\"1\"]').offsetWidth")
    expect(shown > 0, "no key buttons on a touch screen")
    labels = page.evaluate("[...document.querySelectorAll('#knoppen button')]"
                           ".map(b => b.dataset.key)")
    for key in ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "ArrowLeft", "ArrowUp",
                "ArrowDown", "ArrowRight", "F1", "Escape", "j", "n", "PageUp", "PageDown"]:
        expect(key in labels, f"no button for {key}")
    page.tap_element('#knoppen [data-key="1"]')
    page.wait_row(21, LEVEL_PROMPT)
    page.tap_element('#knoppen [data-key="Escape"]')
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    # The focus stays with the control that waits (test_page_widgets.py), not on a key button.
    focused = page.evaluate("document.activeElement.tagName")
    expect(focused != "BUTTON", f"a button took the focus: {focused}")


def test_page_keys(site, screens):
    with Page(site, screens) as page:
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        expect(page.evaluate("document.querySelector('#knoppen [data-key=\"1\"]').offsetWidth")
               == 0, "key buttons shown without a touch screen")
        check_game_keys_kept(page)
        check_browser_keys_left(page)
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        check_idle(page)
        check_touch_buttons(page)
