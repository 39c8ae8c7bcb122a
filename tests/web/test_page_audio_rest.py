"""The web page's audio: under the browsers' autoplay rule, the click of a first key that may not
start the sound (Esc) is dropped, never played late with the next one; after a silence the audio
context rests (suspended, as the DevTools WebAudio domain reports it) and the browser idles as
before the first key; the next tone wakes it and sounds whole.

Prints the browser's CPU use and wake-ups before the first key and after the rest."""

import time

from harness.browser import Page, audio_states, click_frames, idle_load, scheduled_runs
from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.waiting import expect, wait_for

# How long nothing may be scheduled after Esc, the first key.
HELD_SECONDS = 1.5
# The audio rests 2 s after the last sample; it must have by this long after the key's click.
REST_SECONDS = 3.5
# Idle figures are taken over this long.
MEASURE_SECONDS = 5.0


def context_states(page):
    contexts = audio_states(page)
    expect(len(contexts) <= 1, f"more than one audio context: {contexts}")
    return contexts[0] if contexts else []


def expect_nothing_scheduled(page, seconds, after):
    try:
        runs = wait_for("samples", lambda: scheduled_runs(page), timeout=seconds)
    except AssertionError:
        return
    raise AssertionError(f"scheduled after {after}, while the audio could not sound: {runs}")


def wait_one_click(page, before, what):
    """The scheduled audio's next run, once the audio clock has passed its end: one whole click."""
    runs = wait_for(f"the click of {what}", lambda: (lambda runs: len(runs) > before and runs)(
        scheduled_runs(page)))
    start, rate, _ = runs[before]
    wait_for(f"the click of {what} to play out", lambda: page.evaluate(
        "(a => a.currentTime * a.sampleRate)(window.sommenRaster.audio)")
        > start + click_frames(rate))
    runs = scheduled_runs(page)
    expect(len(runs) == before + 1, f"{what}: {len(runs) - before} runs of samples: {runs}")
    expect(runs[before][2] == click_frames(rate),
           f"{what}: {runs[before][2]} samples, not one click of {click_frames(rate)}")


def rested(page, given_at, what):
    """The audio rests after the click given at `given_at` (performance.now()): in time, not
    before the silence is over."""
    wait_for(f"the audio to rest after {what}",
             lambda: context_states(page)[-1:] == ["suspended"], timeout=REST_SECONDS + 10)
    rested_at = page.evaluate("window.restedAt")
    after = (rested_at - given_at) / 1000
    expect(2.0 <= after <= REST_SECONDS, f"the audio rested {after:.2f} s after {what}")
    return after


def test_page_audio_rest(site, screens):
    with Page(site, screens) as page:
        page.call("WebAudio.enable")
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        page.evaluate("window.sommenRaster.scheduled = []")
        time.sleep(1)  # the load settles
        cpu_before, wakes_before = idle_load(page, MEASURE_SECONDS)

        # Esc is no key that lets sound start: its click waits for nothing, and is dropped.
        page.type("Esc")
        wait_for("the audio context", lambda: context_states(page))
        expect_nothing_scheduled(page, HELD_SECONDS, "Esc")
        expect(context_states(page) == ["suspended"], f"states: {context_states(page)}")
        page.evaluate("window.sommenRaster.audio.addEventListener('statechange', () => { "
                      "if (window.sommenRaster.audio.state === 'suspended') "
                      "window.restedAt = performance.now(); })")
        given = page.evaluate("performance.now()")
        page.type("x")
        wait_one_click(page, 0, "x after Esc")
        expect("running" in context_states(page), f"states: {context_states(page)}")
        # Esc's click does not come along later either.
        time.sleep(0.5)
        expect(len(scheduled_runs(page)) == 1, f"runs: {scheduled_runs(page)}")
        first_rest = rested(page, given, "the first click")

        time.sleep(1)
        cpu_after, wakes_after = idle_load(page, MEASURE_SECONDS)
        print(f"the browser before the first key: {cpu_before:.2f} % CPU, "
              f"{wakes_before:.0f} wake-ups/s; at rest after the click: {cpu_after:.2f} % CPU, "
              f"{wakes_after:.0f} wake-ups/s (rested {first_rest:.2f} s after the key)")
        # Running audio costs some 200 wake-ups a second; at rest the browser is as idle as
        # before the first key.
        expect(wakes_after < 2 * wakes_before + 30, "the browser does not idle at rest")

        # The next tone wakes the audio and sounds whole, then it rests again.
        given = page.evaluate("performance.now()")
        page.type("x")
        wait_one_click(page, 1, "x after the rest")
        rested(page, given, "the second click")
        states = context_states(page)
        expect(states == ["suspended", "running", "suspended", "running", "suspended"],
               f"states: {states}")
