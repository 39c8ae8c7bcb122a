"""The web page itself: its title, language and canvas, nothing loaded from elsewhere, sound
waiting for the first key; and the key click as Web Audio is given it, sample for sample."""

import os

from harness.browser import Page
from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.waiting import expect, wait_for

TIMER_HZ = 1193182
TICK_COUNTS = 65536
SITE_LIMIT = 1_500_000


def check_page(page, site):
    size = sum(os.path.getsize(os.path.join(site, name)) for name in os.listdir(site))
    expect(size < SITE_LIMIT, f"the site has {size} bytes")
    expect(page.evaluate("document.title") == "Sommen-raster", "the tab's title")
    expect(page.evaluate("document.getElementById('fout').hidden"), "a loading failure shown")
    # Sound waits for the first key or touch.
    expect(not page.evaluate("!!window.sommenRaster.audio"), "audio opened before any key")
    expect(page.evaluate("document.documentElement.lang") == "nl", "the page's language")
    # The page's pixels a whole number of times; smoothly scaled by the browser from there.
    size = page.evaluate("[document.getElementById('scherm').width, "
                         "document.getElementById('scherm').height]")
    expect(size[0] % 720 == 0 and size[0] // 720 * 400 == size[1], f"canvas {size}")
    style = page.evaluate("getComputedStyle(document.getElementById('scherm')).imageRendering")
    expect(style == "auto", f"image-rendering {style}")
    # Everything the page loaded came from its own folder.
    origins = page.evaluate("[...new Set(performance.getEntriesByType('resource')"
                            ".map(e => new URL(e.name).origin))]")
    expect(origins == [page.url.rstrip("/")], f"loaded from {origins}")


def scheduled_samples(page, after):
    """The samples handed to Web Audio since index `after`, in one run from their start."""
    parts = page.evaluate(f"window.sommenRaster.scheduled.slice({after})"
                          ".map(x => [x.start, x.rate, Array.from(x.samples)])")
    expect(parts, "no samples scheduled")
    start, rate = parts[0][0], parts[0][1]
    samples, at = [], start
    for part_start, _, data in parts:
        expect(part_start == at, f"a gap or overlap in the scheduled samples at {part_start}")
        samples += data
        at += len(data)
    return rate, samples


def check_key_click(page):
    """A refused key: 200 Hz (the timer's divisor of it) for 2 clock ticks, sample-exact."""
    # The first key lets sound start: its own click is already under way by then, and sounds
    # from where it has got to. The next one sounds whole.
    page.type("x")
    wait_for("the sound to start", lambda: page.evaluate("!!window.sommenRaster.audio"))
    # From here on the page keeps what it hands to Web Audio.
    page.evaluate("window.sommenRaster.scheduled = []")
    # The next key comes once the first click has played out, and while the audio still runs:
    # after two seconds of silence it rests, and waking it on a busy machine may take longer
    # than a tone may wait.
    wait_for("the first click to end", lambda: page.evaluate(
        "(() => { const r = window.sommenRaster, a = r.audio, s = r.scheduled;"
        " if (a.state !== 'running') return false;"
        " const end = s.length ? (s[s.length - 1].start + s[s.length - 1].samples.length)"
        " / s[s.length - 1].rate : 0;"
        " return a.currentTime > Math.max(end + 0.05, 0.3); })()"))
    before = page.evaluate("window.sommenRaster.scheduled.length")
    page.type("x")
    wait_for("the key click's samples", lambda: page.evaluate(
        "window.sommenRaster.scheduled.length") > before)
    # The whole tone: the speaker hands it over in slices a little ahead of the audio clock.
    rate = page.evaluate("window.sommenRaster.scheduled[0].rate")
    frames = round(2 * TICK_COUNTS * rate / TIMER_HZ)
    wait_for("the whole key click", lambda: sum(page.evaluate(
        f"window.sommenRaster.scheduled.slice({before}).map(x => x.samples.length)")) >= frames)
    rate, samples = scheduled_samples(page, before)
    expect(len(samples) == frames, f"{len(samples)} samples, want {frames} at {rate} Hz")
    # The pitch from the rising edges' spacing: the timer's 200 Hz is its clock over a whole
    # divisor.
    rises = [i for i in range(1, len(samples)) if samples[i - 1] <= 0 < samples[i]]
    hz = rate * (len(rises) - 1) / (rises[-1] - rises[0])
    want_hz = TIMER_HZ / round(TIMER_HZ / 200)
    expect(abs(hz - want_hz) < 0.5, f"{hz:.2f} Hz, want {want_hz:.2f} Hz")
    expect(max(samples) > 0.2 and min(samples) < -0.2, "the wave is not a full square wave")


def test_page_itself(site, screens):
    with Page(site, screens) as page:
        page.open()
        check_page(page, site)
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        check_key_click(page)
