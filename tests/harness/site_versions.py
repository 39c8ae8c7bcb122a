"""New versions of the web site and damaged files under the service worker, for the page's
tests in either browser: a version copied file by file while a visit comes, a damaged .wasm in
the worker's cache."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

from harness.browser import Page
from harness.waiting import expect, wait_for

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "web")
# The build's finishing step, which writes the worker's list of files, and the worker itself.
FINISH = os.path.join(SOURCE, "finish_site.py")
WORKER_TEMPLATE = os.path.join(SOURCE, "service-worker.js")


def wait_worker(page):
    """The name of the one cache, once the service worker runs and controls the page."""
    return wait_for("the service worker", lambda: page.settled("""(async () => {
        if (!navigator.serviceWorker.controller) return false;
        const names = await caches.keys();
        return names.length === 1 && names[0];
    })()"""))


def settle_update(page):
    """Has the service worker look for a new version, and waits until that has been taken in,
    or has failed to be."""
    page.evaluate("""(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update().catch(() => {});
        const worker = registration.installing;
        if (worker) {
          await new Promise((resolve) => {
            const settled = () => ['activated', 'redundant'].includes(worker.state) && resolve();
            worker.addEventListener('statechange', settled);
            settled();
          });
        }
    })()""")


def failure(page):
    return page.settled("(() => { const f = document.getElementById('fout');"
                        " return f && !f.hidden ? f.innerText : ''; })()")


def uncompressed_copy(site, folder):
    """The site without its compressed copies: every file as the server has it on disk."""
    shutil.copytree(site, folder, ignore=shutil.ignore_patterns("*.gz", "*.br"))


def copied_while_loading(site, screens, browser=Page):
    """A new version copied file by file over the old one, as `cp *` does: its service worker
    comes before its .wasm. A visit while the .wasm is half there keeps the old version whole,
    and the new one comes once the copy is complete."""
    with tempfile.TemporaryDirectory(prefix="sommen-site-") as temp:
        served, new = os.path.join(temp, "site"), os.path.join(temp, "new")
        uncompressed_copy(site, served)
        uncompressed_copy(site, new)
        # The new version: a changed page, and a .wasm with a section of its own at its end.
        index = os.path.join(new, "index.html")
        with open(index, encoding="utf-8") as f:
            text = f.read()
        with open(index, "w", encoding="utf-8") as f:
            f.write(text.replace("<title>", '<meta name="versie" content="2">\n<title>'))
        with open(os.path.join(new, "sommen-raster.wasm"), "ab") as f:
            f.write(b"\x00\x08\x06versie2")
        subprocess.run([sys.executable, FINISH, new, WORKER_TEMPLATE], check=True)
        for name in glob.glob(os.path.join(new, "*.gz")) + glob.glob(os.path.join(new, "*.br")):
            os.remove(name)
        with browser(served, screens) as page:
            page.open()
            first = wait_worker(page)
            names = sorted(os.listdir(new))
            wasm = names.index("sommen-raster.wasm")
            expect(names.index("service-worker.js") < wasm, f"cp * copies {names}")
            for name in names[:wasm]:
                shutil.copy(os.path.join(new, name), served)
            with open(os.path.join(new, "sommen-raster.wasm"), "rb") as f:
                whole = f.read()
            with open(os.path.join(served, "sommen-raster.wasm"), "wb") as f:
                f.write(whole[:len(whole) // 3])
            page.visit()
            page.title_screen()
            settle_update(page)
            kept = page.evaluate("caches.keys()")
            expect(kept == [first], f"caches {kept} while the .wasm is copied, not {first!r}")
            for name in names[wasm:]:
                shutil.copy(os.path.join(new, name), served)
            page.visit()
            page.title_screen()
            second = wait_for("the new version's cache, alone", lambda: page.settled(
                f"caches.keys().then(n => n.length === 1 && n[0] !== {first!r} && n[0])"))
            page.visit()
            page.title_screen()
            version = page.evaluate("(document.querySelector('meta[name=versie]') || {}).content")
            expect(version == "2", f"version {version!r} shown from the cache {second!r}")
            expect(not failure(page), f"the page says {failure(page)!r}")


def damaged_kept(site, screens, browser=Page):
    """A .wasm damaged in the service worker's cache: the page says so, and the button that
    tries again fetches it from the server, past the cache."""
    with browser(site, screens) as page:
        page.open()
        cache = wait_worker(page)
        page.evaluate(f"caches.open({cache!r}).then((c) => c.put('sommen-raster.wasm',"
                      " new Response(new Uint8Array([0, 97, 115]),"
                      " {headers: {'Content-Type': 'application/wasm'}})))")
        page.visit()
        text = wait_for("the message for the damaged .wasm", lambda: failure(page))
        expect("is beschadigd" in text, f"the page says {text!r}")
        page.click_element("#opnieuw")
        page.title_screen()
