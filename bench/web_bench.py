"""Measures the web page in headless Chromium and prints its figures: the site's size, loading
to the first complete frame, script time while the menu waits, key to changed pixels, memory.

Usage: web_bench.py SITE-FOLDER    (make bench-web builds the site and runs this)

Nothing here fails because of a figure.
"""

import gzip
import os
import statistics
import sys
import time

from harness.browser import Page
from harness.waiting import wait_for

LOADS = 5
KEYS = 20
IDLE_SECONDS = 10.0
SITE_LIMIT = 1.5e6


def site_size(site):
    raw = packed = 0
    for name in sorted(os.listdir(site)):
        if name.endswith((".gz", ".br")):  # the build's compressed copies
            continue
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return raw, packed


def hook(page, name):
    return page.evaluate(f"window.sommenRaster.{name}")


def wait_ready(page):
    return wait_for("the first complete frame", lambda: hook(page, "ready"), timeout=60)


def load_times(page):
    times = []
    for _ in range(LOADS):
        page.call("Page.navigate", url=page.url)
        time.sleep(0.2)
        times.append(wait_ready(page))
    return times


def script_while_waiting(page, seconds):
    metric = lambda: {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}  # noqa: E731,E501
    wait_for("silence", lambda: not page.evaluate("window.sommenRaster.sounding()"))
    before = metric()
    time.sleep(seconds)
    after = metric()
    return (after["ScriptDuration"] - before["ScriptDuration"],
            after["TaskDuration"] - before["TaskDuration"])


def key_to_pixels(page, token):
    """Milliseconds from the key event to the canvas drawn, once the program waits again."""
    waits = hook(page, "waits")
    page.evaluate("window.addEventListener('keydown', e => { window.benchKey = e.timeStamp; }, "
                  "{once: true, capture: true})")
    page.type(token)
    wait_for("the program to wait again", lambda: hook(page, "waits") > waits + 1 and
             page.evaluate("window.sommenRaster.lastDraw > window.benchKey"), timeout=10)
    return page.evaluate("window.sommenRaster.lastDraw - window.benchKey")


def memory(page):
    metrics = {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}
    wasm = page.evaluate("wasmMemory.buffer.byteLength")
    return metrics["JSHeapUsedSize"], metrics["JSHeapTotalSize"], wasm


def main():
    site = sys.argv[1]
    raw, packed = site_size(site)
    print(f"site size:                 {raw / 1000:.0f} kB raw, {packed / 1000:.0f} kB gzipped"
          f" ({'within' if raw < SITE_LIMIT else 'OVER'} 1.5 MB)")
    with Page(site, None) as page:
        page.call("Performance.enable", timeDomain="threadTicks")
        page.open()
        loads = load_times(page)
        print(f"load to first full frame:  median {statistics.median(loads):.0f} ms, "
              f"slowest {max(loads):.0f} ms ({LOADS} reloads, from the browser's cache)")
        # A first visit: every file fetched from the server again, past the HTTP cache and past
        # the service worker's copies.
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Network.setBypassServiceWorker", bypass=True)
        fresh = load_times(page)
        page.call("Network.setBypassServiceWorker", bypass=False)
        page.call("Network.setCacheDisabled", cacheDisabled=False)
        print(f"  with the cache off:      median {statistics.median(fresh):.0f} ms, "
              f"slowest {max(fresh):.0f} ms ({LOADS} loads, as on a first visit)")
        script, task = script_while_waiting(page, IDLE_SECONDS)
        print(f"main menu waiting {IDLE_SECONDS:.0f} s:    {script * 1000:.1f} ms script, "
              f"{task * 1000:.1f} ms of all tasks")
        delays = [key_to_pixels(page, "1" if k % 2 == 0 else "Esc") for k in range(KEYS + 1)]
        print(f"key to changed pixels:     median {statistics.median(delays[1:]):.1f} ms, "
              f"slowest {max(delays[1:]):.1f} ms ({KEYS} keys, menu to menu); the first key, "
              f"which starts Web Audio: {delays[0]:.1f} ms")
        # A level 1 game: the cursor blinks on its cell while the program waits.
        key_to_pixels(page, "1")
        key_to_pixels(page, "1")
        draws = hook(page, "draws")
        script, task = script_while_waiting(page, IDLE_SECONDS)
        blinks = hook(page, "draws") - draws
        print(f"game waiting {IDLE_SECONDS:.0f} s:         {script * 1000:.1f} ms script, "
              f"{task * 1000:.1f} ms of all tasks, {blinks} redraws for the blinking cursor")
        used, total, wasm = memory(page)
        print(f"memory:                    JS heap {used / 1e6:.1f} MB used of "
              f"{total / 1e6:.1f} MB, wasm memory {wasm / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
