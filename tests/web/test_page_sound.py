"""The page's sound switch: a button named "Geluid" with aria-pressed, remembered between visits
(localStorage). Switched off, the page makes no AudioContext at all (the DevTools protocol's
WebAudio domain sees none) and schedules no sound; switched on again, the next key sounds."""

import time

from harness.browser import Page
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW
from harness.waiting import expect, wait_for

# Long enough for a key's click to have reached Web Audio, were it going to.
SETTLE = 0.8


def switch(page):
    """The switch as the accessibility tree has it: (name, pressed)."""
    nodes = page.call("Accessibility.getFullAXTree")["nodes"]
    buttons = [n for n in nodes if not n.get("ignored") and n["role"]["value"] == "button"
               and n.get("name", {}).get("value") == "Geluid"]
    expect(len(buttons) == 1, f"buttons named Geluid: {len(buttons)}")
    pressed = [p["value"]["value"] for p in buttons[0].get("properties", [])
               if p["name"] == "pressed"]
    expect(len(pressed) == 1, "the Geluid button has no pressed state")
    return pressed[0]


def contexts_created(page):
    page.evaluate("1")  # brings in the events sent meanwhile
    return [e for e in page.events if e["method"] == "WebAudio.contextCreated"]


def refused_keys(page):
    """Keys the main menu refuses: each one clicks. Typed with the focus off the switch just
    clicked, where Enter would press it. What the live region said meanwhile."""
    page.evaluate("""document.activeElement.blur(); window.sommenRaster.scheduled = [];
        window.heard = [];
        new MutationObserver((changes, observer) => {
          if (window.heard === null) return void observer.disconnect();
          window.heard.push(document.getElementById('nieuws').textContent);
        }).observe(document.getElementById('nieuws'), {childList: true})""")
    for key in ("x", "Enter", "x"):
        page.type(key)
    time.sleep(SETTLE)
    heard = [said for said in page.evaluate("window.heard") if said]
    page.evaluate("window.heard = null")
    return heard


def test_page_sound(site, screens):
    with Page(site, screens) as page:
        page.call("Accessibility.enable")
        page.call("WebAudio.enable")
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        expect(switch(page) == "true", "the sound is not on at the first visit")
        # On: the first key makes the page's AudioContext and its click is scheduled.
        heard = refused_keys(page)
        expect(len(contexts_created(page)) == 1, "no AudioContext after a key with the sound on")
        expect(heard == [], f"words for a refused key with the sound on: {heard}")
        expect(page.evaluate("window.sommenRaster.scheduled.length") > 0, "no click scheduled")

        page.click_element("#geluid")
        wait_for("the switch off", lambda: switch(page) == "false")
        expect(page.evaluate("localStorage.getItem('sommen-raster-geluid')") == "uit",
               "the switch is not remembered")
        heard = refused_keys(page)
        expect(page.evaluate("window.sommenRaster.scheduled.length") == 0,
               "sound scheduled while switched off")
        # Unheard, the refusal is said: once for the keys typed together, once for each after.
        expect(heard and all(said == "Deze toets doet hier niets." for said in heard),
               f"the refused keys said, with the sound off: {heard}")
        # The switch is no key for the game: the main menu is still there, nothing restarted.
        expect(MAIN_PROMPT in page.screen().row(20), "the switch changed the screen")

        # The next visit remembers: off, and no AudioContext is ever made.
        page.events.clear()
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        expect(switch(page) == "false", "the switch is not off on the next visit")
        refused_keys(page)
        page.type("1")
        page.wait_row(21, LEVEL_PROMPT)
        page.type("Esc")
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        expect(contexts_created(page) == [], "an AudioContext was made with the sound off")
        expect(page.evaluate("window.sommenRaster.audio === undefined"), "the page has audio")

        # Switched on again: the switch itself may start the sound, and keys click again.
        page.click_element("#geluid")
        wait_for("the switch on", lambda: switch(page) == "true")
        refused_keys(page)
        expect(len(contexts_created(page)) == 1, "no AudioContext once switched on")
        expect(page.evaluate("window.sommenRaster.scheduled.length") > 0, "no click once on")
        expect(page.evaluate("localStorage.getItem('sommen-raster-geluid')") == "aan",
               "switching on is not remembered")
