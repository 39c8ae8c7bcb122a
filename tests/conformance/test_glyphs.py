"""Glyphs typed as text: those whose code page 437 code is a control code ("←" is Esc's 27, "♪"
Enter's 13, "◘" 8, "○" 9) and those the code page lacks ("€", an emoji) are keys the screen
refuses, each with one key click, and never act as a control key: the level menu stays."""

import time

from harness.screen import row_differences
from harness.waiting import expect, wait_for
from scenario import Player

# Each glyph as typed, and whether with AltGr (where the front end can type it so).
GLYPHS = [("←", False), ("♪", False), ("◘", False), ("○", False), ("€", False),
          ("😀", False), ("€", True), ("←", True)]
TIMER_HZ, TICK_COUNTS = 1193182, 65536
# After the last click, how long no other may follow.
QUIET_SECONDS = 0.4


def click_frames(rate):
    """The samples of one key click, 2 ticks of the PC's clock, at `rate`."""
    return 2 * TICK_COUNTS * rate / TIMER_HZ


def wait_click(driver, heard, what):
    """Waits for the `heard`th sound, which must be one key click, alone."""
    def enough():
        found = driver.sounds()
        return found if len(found) >= heard else None

    sounds = wait_for(f"the click of {what}", enough, 10)
    expect(len(sounds) == heard, f"{what}: {len(sounds) - heard + 1} clicks")
    frames, rate = sounds[-1]
    expect(abs(frames - click_frames(rate)) <= max(driver.click_slack, 0.5),
           f"{what}: {frames} samples at {rate} Hz, a click has {click_frames(rate):.0f}")


def test_typed_glyphs(driver):
    player = Player(driver, glyphs=sorted({glyph for glyph, _ in GLYPHS}))
    player.see("the title screen")
    hears = driver.sounds() is not None
    # A refused key, with its click: on the page the first key also lets sound start.
    player.press("x")
    if hears:
        wait_for("the first click", driver.sounds, 10)
    player.press("1")
    player.see("the level menu")
    heard = len(driver.sounds()) if hears else 0
    for glyph, altgr in GLYPHS:
        if not driver.type_glyph(glyph, altgr):
            continue
        if hears:
            heard += 1
            wait_click(driver, heard, glyph)
        # The level menu as it was: no Esc left it, no Enter took a level.
        found = row_differences(driver.screen(), player.want())
        expect(not found, f"after {glyph}:\n" + "\n".join(found))
    if hears:
        time.sleep(QUIET_SECONDS)
        expect(len(driver.sounds()) == heard, f"clicks beyond one a glyph: {driver.sounds()}")
    # Still the level menu, which takes a level; Esc itself leaves the game.
    player.press("1")
    player.see("the board at level 1 after the glyphs")
    player.press("Esc")
    player.see("the abort box")
    player.press("j")
    player.see("the main menu after the game")
    player.quit()
