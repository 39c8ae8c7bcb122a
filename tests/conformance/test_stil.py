"""--stil: the game plays without sound and never opens the audio. A refused key's click is
recorded without it (so that the check can hear the sound at all) and never with it."""

import time

import pytest

from harness.waiting import expect, wait_for
from scenario import Player

# Long enough for the speaker to have opened its audio, were it going to: it starts on the first
# screen, and a click comes from the refused key.
SETTLE = 1.5


@pytest.mark.parametrize("quiet", [True, False], ids=["stil", "sound"])
def test_stil(driver, quiet):
    if not driver.takes_arguments:
        pytest.skip(f"{driver.name}: the page takes no command line")
    player = Player(driver, ("--stil",) if quiet else ())
    player.see("the title screen")
    player.press("x", "1")
    player.see("the level menu")
    if quiet:
        time.sleep(SETTLE)
    else:
        wait_for("the click", driver.sounds, 10)
    expect(bool(driver.sounds()) != quiet, f"sounds: {driver.sounds()}")
    expect(driver.audio_opened() != quiet, f"the audio opened: {driver.audio_opened()}")
    player.press("Esc")
    player.see("the main menu")
    player.quit()
