"""The web page as an app: its manifest and icons load and Chromium finds it installable; the
maskable icon keeps its drawing inside the circle every mask leaves; with the server stopped and
the HTTP cache off, a reload shows the title screen from the service worker; a new version of
the site, once served, replaces the kept one, and one served while its .wasm is still being
copied is never taken in half; a damaged .wasm kept is passed by the button that tries again."""

import json
import os
import shutil
import subprocess
import sys
import tempfile

from harness.browser import Page
from harness.site_versions import (FINISH, WORKER_TEMPLATE, copied_while_loading,
                                   damaged_kept, wait_worker)
from harness.waiting import expect, wait_for


def image_size(page, url):
    return page.evaluate(f"""new Promise((resolve) => {{
        const image = new Image();
        image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
        image.onerror = () => resolve(null);
        image.src = {url!r};
    }})""")


def check_manifest(page):
    page.open()
    result = page.call("Page.getAppManifest")
    expect(not result.get("errors"), f"manifest errors: {result.get('errors')}")
    expect(result["url"].endswith("/manifest.webmanifest"), f"manifest at {result['url']}")
    manifest = json.loads(result["data"])
    for key, want in (("name", "Sommen-raster"), ("lang", "nl"), ("display", "standalone"),
                      ("start_url", "./"), ("theme_color", "#000000"),
                      ("background_color", "#000000")):
        expect(manifest.get(key) == want, f"manifest {key}: {manifest.get(key)!r}")
    expect(0 < len(manifest["short_name"]) <= 12, f"short_name {manifest['short_name']!r}")
    icons = {(icon["sizes"], icon.get("purpose", "any")): icon["src"] for icon in manifest["icons"]}
    for sizes, purpose in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
        expect((sizes, purpose) in icons, f"no {purpose} icon of {sizes}")
        shown = image_size(page, icons[sizes, purpose])
        width, height = map(int, sizes.split("x"))
        expect(shown == [width, height], f"{icons[sizes, purpose]} is {shown}, not {sizes}")
    errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
    expect(not errors, f"not installable: {errors}")
    check_maskable(page, icons["512x512", "maskable"])
    # The tab's icon, the home screen's on iOS, and the colours the browser uses round the page.
    for selector, want in (("link[rel=apple-touch-icon]", [180, 180]),
                           ("link[rel=icon][href$='.ico']", [48, 48]),
                           ("link[rel=icon][href$='.svg']", [64, 64])):
        href = page.evaluate(f"document.querySelector(\"{selector}\").href")
        size = image_size(page, href)
        # An .ico holds several sizes; the browser shows its largest here.
        expect(size == want, f"{href}: {size}")
    expect(page.evaluate("document.querySelector('meta[name=theme-color]').content") ==
           "#000000", "theme-color")
    expect(page.evaluate("document.querySelector('meta[name=color-scheme]').content") ==
           "dark", "color-scheme")


def check_maskable(page, src):
    """Outside the circle of 40 % of the size round the centre (which a mask may cut away)
    every pixel is the background; inside, the drawing is there."""
    outside, inside = page.evaluate(f"""new Promise((resolve) => {{
        const image = new Image();
        image.onload = () => {{
          const c = document.createElement('canvas');
          c.width = image.naturalWidth; c.height = image.naturalHeight;
          const g = c.getContext('2d');
          g.drawImage(image, 0, 0);
          const d = g.getImageData(0, 0, c.width, c.height).data;
          const centre = c.width / 2, radius = 0.4 * c.width;
          let outside = 0, inside = 0;
          for (let y = 0; y < c.height; y++) for (let x = 0; x < c.width; x++) {{
            const i = 4 * (y * c.width + x);
            const lit = d[i] + d[i + 1] + d[i + 2] > 0;
            if (Math.hypot(x + 0.5 - centre, y + 0.5 - centre) > radius) outside += lit;
            else inside += lit;
          }}
          resolve([outside, inside]);
        }};
        image.src = {src!r};
    }})""")
    expect(outside == 0, f"{outside} pixels of the maskable icon outside its safe circle")
    expect(inside > 10000, f"only {inside} pixels drawn in the maskable icon")


def test_offline(site, screens):
    with Page(site, screens) as page:
        page.open()
        cache = wait_worker(page)
        kept = page.evaluate(f"caches.open({cache!r}).then(c => c.keys())"
                             ".then(k => k.map(r => new URL(r.url).pathname))")
        for name in ("/", "/index.html", "/sommen-raster.js", "/sommen-raster.wasm",
                     "/manifest.webmanifest"):
            expect(name in kept, f"{name} not kept: {kept}")
        page.server.terminate()
        page.server.wait()
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Page.navigate", url=page.url)
        page.title_screen()
        page.type("2")
        want = page.expected("2")
        page.wait_screen("the instructions, offline", lambda s: not s.differences(want))


def test_update(site, screens):
    with tempfile.TemporaryDirectory(prefix="sommen-site-") as temp:
        copy = os.path.join(temp, "site")
        shutil.copytree(site, copy)
        with Page(copy, screens) as page:
            page.open()
            first = wait_worker(page)
            # A new version: a changed page, and the build's finishing step run again.
            index = os.path.join(copy, "index.html")
            with open(index, encoding="utf-8") as f:
                text = f.read()
            with open(index, "w", encoding="utf-8") as f:
                f.write(text.replace("<title>", '<meta name="versie" content="2">\n<title>'))
            subprocess.run([sys.executable, FINISH, copy, WORKER_TEMPLATE], check=True)
            page.call("Page.navigate", url=page.url)
            page.title_screen()
            second = wait_for("the new version's cache, alone", lambda: page.settled(
                f"caches.keys().then(n => n.length === 1 && n[0] !== {first!r} && n[0])"))
            expect(second != first, "the same cache")
            page.call("Page.navigate", url=page.url)
            page.title_screen()
            version = page.evaluate("(document.querySelector('meta[name=versie]') || {}).content")
            expect(version == "2", "the old page still shown after the new version came")


def test_two_paths(site, screens):
    """Two copies of the site on one server, under two paths: each keeps its own files, and a
    new version of one leaves the other's alone."""
    with tempfile.TemporaryDirectory(prefix="sommen-sites-") as temp:
        for name in ("a", "b"):
            shutil.copytree(site, os.path.join(temp, name))
        with Page(temp, screens) as page:
            kept = []
            for name in ("a", "b"):
                page.open(name + "/")
                kept = wait_for(f"the service worker of /{name}/", lambda: page.settled(
                    "navigator.serviceWorker.controller && caches.keys()"
                    f".then(n => n.length === {len(kept) + 1} && n)"))
            expect(any("/a/" in k for k in kept) and any("/b/" in k for k in kept),
                   f"caches {kept}")
            index = os.path.join(temp, "b", "index.html")
            with open(index, "a", encoding="utf-8") as f:
                f.write("<!-- 2 -->\n")
            subprocess.run([sys.executable, FINISH, os.path.join(temp, "b"), WORKER_TEMPLATE],
                           check=True)
            page.open("b/")
            b_cache = [k for k in kept if "/b/" in k][0]
            after = wait_for("the new version of /b/", lambda: page.settled(
                f"caches.keys().then(n => n.length === 2 && !n.includes({b_cache!r}) && n)"))
            expect([k for k in kept if "/a/" in k][0] in after, f"/a/'s cache gone: {after}")


def test_manifest(site, screens):
    with Page(site, screens) as page:
        check_manifest(page)


def test_copied_while_loading(site, screens):
    copied_while_loading(site, screens)


def test_damaged_kept(site, screens):
    damaged_kept(site, screens)
