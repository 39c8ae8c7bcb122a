"""The web page in a second browser, headless Firefox ESR driven over WebDriver BiDi (whose
screens the conformance tests compare): "9" and the restart; a .wasm the server refuses told in
words, and the button that then loads the game; the service worker's kept files as in Chromium:
a new version copied while a visit comes never taken in half, and a damaged .wasm kept passed by
the button that tries again."""

from harness.browser import WASM, FaultyServer, end_and_start_again
from harness.firefox import FirefoxPage
from harness.site_versions import copied_while_loading, damaged_kept
from harness.waiting import expect, wait_for


def title_screen(page):
    want = page.expected()
    seen = page.wait_screen("the title screen", lambda s: not s.differences(want))
    expect(not seen.differences(want), "\n".join(seen.differences(want)))
    expect(seen.cursor is None, f"cursor at {seen.cursor} on the title screen")
    expect(page.evaluate("navigator.userAgent").find("Firefox") >= 0, "not Firefox")


def refused_wasm(page, site):
    server = FaultyServer(site, WASM, 404)
    try:
        page.call("browsingContext.navigate", context=page.context, url=server.url,
                  wait="interactive")
        text = wait_for("the message for a .wasm of 404", lambda: page.evaluate(
            "document.getElementById('fout').hidden ? '' : "
            "document.getElementById('fout').innerText"))
        expect("HTTP 404" in text, f"the page says {text!r}")
        server.repair()
        page.click_element("#opnieuw")
        wait_for("the first frame", lambda: page.evaluate(
            "!!(window.sommenRaster && window.sommenRaster.firstFrame)"))
        title_screen(page)
    finally:
        server.close()


def test_page_firefox(site, screens):
    with FirefoxPage(site, screens) as page:
        page.open()
        title_screen(page)
        end_and_start_again(page, lambda: page.type("Space"))
        refused_wasm(page, site)


def test_copied_while_loading(site, screens):
    copied_while_loading(site, screens, FirefoxPage)


def test_damaged_kept(site, screens):
    damaged_kept(site, screens, FirefoxPage)
