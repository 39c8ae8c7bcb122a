"""Loading the web page, and failing to: "Laden…" and the share of the .wasm come until the
first frame; a slow link that keeps sending is waited for, however long it takes; a server that
blocks, stalls, truncates, mislabels or refuses the .wasm, or lacks the .js, and a browser
without WebAssembly or a page opened as a file, each get their own Dutch message, with a button
that loads the game once the file is back; the screen's size comes from the style sheet before
any script runs, so nothing moves; the .wasm is fetched beside the .js."""

import os
import re

from harness.browser import SCRIPT, SLOW_RATE, WASM, FaultyServer, Page
from harness.waiting import expect, wait_for

# path, fault, words of the message
CASES = (
    (WASM, "blocked", "kon niet worden opgehaald"),
    (WASM, 404, "HTTP 404"),
    (WASM, 500, "HTTP 500"),
    (WASM, "truncated", "is beschadigd"),
    (WASM, "html", "is beschadigd"),
    (SCRIPT, 404, "sommen-raster.js niet (HTTP 404"),
    (WASM, "stalled", "15 seconden lang niet verder"),
)


def shown(page, element):
    return page.evaluate(f"(() => {{ const e = document.getElementById('{element}');"
                         " return !!e && !e.hidden && e.getClientRects().length > 0; })()")


def failure_text(page):
    return page.settled("(() => { const f = document.getElementById('fout');"
                        " return f && !f.hidden ? f.innerText : ''; })()")


def navigate(page, url):
    """Goes to url, and on once the new document is there (its scripts may still come)."""
    page.call("Page.navigate", url=url)
    wait_for(f"the page at {url}", lambda: page.settled(
        f"location.href === {url!r} && document.readyState !== 'loading'"))


def title_screen(page):
    page.title_screen()
    expect(not shown(page, "fout") and not shown(page, "laden"),
           "a message over the title screen")


def failing_load(page, site, path, fault, words):
    server = FaultyServer(site, path, fault)
    try:
        navigate(page, server.url)
        if fault == "stalled":
            # While the .wasm is on its way, the page says so.
            wait_for("Laden…", lambda: shown(page, "laden"))
            wait_for("Laden… and 0 %", lambda: page.settled(
                "document.getElementById('laden').innerText") == "Laden…\n0 %")
            expect(not shown(page, "fout"), "a failure shown while loading")
        text = wait_for(f"the message for {path} {fault}", lambda: failure_text(page),
                        timeout=30)
        expect(words in text, f"{path} {fault}: the page says {text!r}")
        expect(shown(page, "opnieuw"), f"{path} {fault}: no button to try again")
        expect(not shown(page, "laden"), f"{path} {fault}: still 'Laden…'")
        expect(not page.evaluate("!!(window.sommenRaster && window.sommenRaster.firstFrame)"),
               f"{path} {fault}: a frame drawn")
        server.repair()
        page.click_element("#opnieuw")
        title_screen(page)
    finally:
        server.close()


def slow_load(page, site):
    """A link that sends the .wasm steadily but slowly, in more time than a stall may last:
    the page waits for it, saying how much has come, and then the game starts."""
    size = os.path.getsize(os.path.join(site, WASM.lstrip("/")))
    expect(size / SLOW_RATE > 16, f"a .wasm of {size} bytes comes in less than a stall's time")
    server = FaultyServer(site, WASM, "slow")
    try:
        navigate(page, server.url)
        said = []

        def loaded():
            text, failed, done = page.settled(
                "[document.getElementById('laden').innerText,"
                " document.getElementById('fout').hidden ? '' :"
                " document.getElementById('fout').innerText,"
                " !!(window.sommenRaster && window.sommenRaster.firstFrame)]") or ("", "", False)
            expect(not failed, f"over a slow link the page says {failed!r}")
            if text and text not in said:
                said.append(text)
            return done
        wait_for("the first frame over a slow link", loaded, timeout=size / SLOW_RATE + 30)
        told = [re.fullmatch(r"Laden…(\n(\d+) %)?", t) for t in said]
        expect(all(told), f"the loading text {said}")
        shares = [int(m.group(2)) for m in told if m.group(2)]
        expect(shares == sorted(shares) and {10, 50, 90} <= set(shares),
               f"the share of the .wasm said {said}")
        title_screen(page)
    finally:
        server.close()


def no_webassembly(page, site):
    server = FaultyServer(site, None, None)
    script = page.call("Page.addScriptToEvaluateOnNewDocument",
                       source="delete window.WebAssembly;")
    try:
        navigate(page, server.url)
        text = wait_for("the message without WebAssembly", lambda: failure_text(page))
        expect("geen WebAssembly" in text, f"without WebAssembly the page says {text!r}")
        expect(not shown(page, "opnieuw"), "a button that cannot help")
    finally:
        page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])
        server.close()


def opened_as_file(page, site):
    navigate(page, "file://" + os.path.abspath(os.path.join(site, "index.html")))
    text = wait_for("the message for a file", lambda: failure_text(page))
    expect("als bestand geopend" in text, f"as a file the page says {text!r}")


def canvas_box(page):
    return page.evaluate("(() => { const r = document.getElementById('scherm')"
                         ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")


def layout(page, site):
    """The screen stands where the style sheet puts it before any script runs, and stays there:
    the same box with scripts off as with the game running, and no layout shift at all."""
    server = FaultyServer(site, None, None)
    page.call("Network.enable")
    # Every file from the server, none from the service worker, which blocking never reaches.
    page.call("Network.setBypassServiceWorker", bypass=True)
    try:
        for width, height, mobile in ((1024, 768, False), (1600, 1000, False),
                                      (2300, 1300, False), (390, 844, True),
                                      (844, 390, True), (360, 640, True), (375, 548, True),
                                      (480, 320, True), (820, 1180, True),
                                      (1180, 820, True)):
            page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=1, mobile=mobile)
            page.call("Emulation.setTouchEmulationEnabled", enabled=mobile)
            # Scripts that never come, rather than scripts turned off: that would show the
            # page's words for a browser without JavaScript.
            page.call("Network.setBlockedURLs", urls=["*.js"])
            navigate(page, f"{server.url}?{width}x{height}-styled")
            wait_for("the page without scripts", lambda: page.evaluate(
                "document.readyState === 'complete'"))
            styled = canvas_box(page)
            page.call("Network.setBlockedURLs", urls=[])
            navigate(page, f"{server.url}?{width}x{height}-running")
            wait_for("the first frame", lambda: page.evaluate(
                "!!(window.sommenRaster && window.sommenRaster.ready)"))
            running = canvas_box(page)
            # Within the rounding of a length to layout units (1/64 px).
            expect(all(abs(a - b) < 0.05 for a, b in zip(styled, running)),
                   f"{width} x {height}: the screen at {styled} by the "
                   f"style sheet, at {running} once the game runs")
            shift = page.evaluate("""new Promise((resolve) => {
                let total = 0;
                new PerformanceObserver((list) => {
                  for (const e of list.getEntries()) total += e.value;
                }).observe({type: 'layout-shift', buffered: true});
                setTimeout(() => resolve(total), 200);
            })""")
            expect(shift == 0, f"{width} x {height}: layout shift {shift}")
    finally:
        page.call("Emulation.clearDeviceMetricsOverride")
        page.call("Emulation.setTouchEmulationEnabled", enabled=False)
        page.call("Network.setBypassServiceWorker", bypass=False)
        server.close()


def head(page):
    """Scripts that never hold up the page, the .wasm asked for while the .js still comes,
    "Laden…" painted first, and a description for search engines."""
    page.open()
    scripts = page.evaluate("[...document.scripts].map(s => [s.src.split('/').pop(), s.defer])")
    expect(scripts and all(deferred for _, deferred in scripts), f"scripts {scripts}")
    timing = page.evaluate("Object.fromEntries(performance.getEntriesByType('resource')"
                           ".map(e => [e.name.split('/').pop(), [e.startTime, e.responseEnd]]))")
    wasm, script = timing["sommen-raster.wasm"], timing["sommen-raster.js"]
    expect(wasm[0] < script[1], f"the .wasm asked for at {wasm[0]:.1f} ms, after the .js came "
           f"at {script[1]:.1f} ms")
    # "Laden…" was painted, and counted as the page's largest paint, before the first frame.
    largest = page.evaluate("""new Promise((resolve) => {
        new PerformanceObserver((list) => resolve(list.getEntries().map(
            (e) => [e.startTime, e.element && e.element.id])))
            .observe({type: 'largest-contentful-paint', buffered: true});
        setTimeout(() => resolve([]), 1000);
    })""")
    first_frame = page.evaluate("window.sommenRaster.firstFrame")
    expect(largest and largest[0][1] == "laden" and largest[0][0] < first_frame,
           f"largest paints {largest}, the first frame at {first_frame:.1f} ms")
    description = page.evaluate("document.querySelector('meta[name=description]').content")
    expect(len(description) > 50, f"description {description!r}")
    expect(page.evaluate("document.querySelectorAll('main h1').length") == 1, "no h1 in main")


def test_page_loading(site, screens):
    with Page(site, screens) as page:
        head(page)
        layout(page, site)
        no_webassembly(page, site)
        opened_as_file(page, site)
        slow_load(page, site)
        for path, fault, words in CASES:
            failing_load(page, site, path, fault, words)
