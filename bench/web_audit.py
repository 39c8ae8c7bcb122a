"""Audits the web page as served by `make serve` and prints the figures: Lighthouse's four scores
with the desktop and the mobile preset, axe-core's violations on four screens, the site's size
raw, gzipped and with brotli, and the first frame on a slow 4G connection.

Usage: web_audit.py SITE-FOLDER NPM-FOLDER    (make bench-web runs it; npm packages are
installed into NPM-FOLDER on first use). SOMMEN_SERVE names another server script to measure.

Nothing here fails because of a figure.
"""

import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile

from harness import browser
from harness.browser import Page, chromium_binary
from harness.waiting import wait_for
import npm_packages
from axe_screens import violations_by_screen

SERVE = os.environ.get("SOMMEN_SERVE", browser.SERVE)
browser.SERVE = SERVE
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
# Lighthouse's slow 4G: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip, CPU slowed 4 times.
SLOW_4G = {"latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}
LOADS = 5


def site_size(site):
    """Bytes of the site's files raw, as gzip -9 and as brotli (their copies where the build
    wrote them, else compressed here)."""
    raw = packed_gz = packed_br = 0
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if name.endswith((".gz", ".br")) or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        raw += len(data)
        sizes = {}
        for suffix, pack in ((".gz", lambda d: gzip.compress(d, 9, mtime=0)),
                             (".br", lambda d: subprocess.run(
                                 ["brotli", "-c", "-q", "11"], input=d, check=True,
                                 capture_output=True).stdout)):
            if os.path.exists(path + suffix):
                sizes[suffix] = os.path.getsize(path + suffix)
            else:
                sizes[suffix] = min(len(data), len(pack(data)))
        packed_gz += sizes[".gz"]
        packed_br += sizes[".br"]
    return raw, packed_gz, packed_br


def lighthouse(npm, url, preset):
    with tempfile.TemporaryDirectory(prefix="sommen-lighthouse-") as temp:
        report = os.path.join(temp, "report.json")
        flags = "--headless=new --disable-gpu" + (" --no-sandbox" if os.geteuid() == 0 else "")
        command = ["node", npm_packages.lighthouse_cli(npm), url, "--quiet", "--output=json",
                   f"--output-path={report}", f"--chrome-flags={flags}"]
        if preset == "desktop":
            command.append("--preset=desktop")
        env = dict(os.environ, CHROME_PATH=chromium_binary(), HOME=temp)
        subprocess.run(command, check=True, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(report, encoding="utf-8") as f:
            result = json.load(f)
    scores = {c: result["categories"][c]["score"] for c in CATEGORIES}
    audits = result["audits"]
    metrics = {name: audits[name].get("numericValue") for name in
               ("first-contentful-paint", "largest-contentful-paint", "cumulative-layout-shift",
                "total-blocking-time")}
    failed = sorted(name for c in CATEGORIES for ref in result["categories"][c]["auditRefs"]
                    if ref["weight"] > 0 and (audits[ref["id"]]["score"] is not None and
                                              audits[ref["id"]]["score"] < 1)
                    for name in [ref["id"]])
    return scores, metrics, failed


def score_text(score):
    return "none" if score is None else f"{round(score * 100)}"


def first_frame_slow_4g(page):
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", cacheDisabled=True)
    page.call("Network.setBypassServiceWorker", bypass=True)
    page.call("Network.emulateNetworkConditions", offline=False, **SLOW_4G)
    page.call("Emulation.setCPUThrottlingRate", rate=4)
    times = []
    for _ in range(LOADS):
        page.call("Page.navigate", url=page.url)
        times.append(wait_for("the first frame", lambda: page.evaluate(
            "window.sommenRaster && window.sommenRaster.firstFrame"), timeout=60))
    page.call("Emulation.setCPUThrottlingRate", rate=1)
    return times


def main():
    site, npm = sys.argv[1], npm_packages.ensure(sys.argv[2])
    raw, packed_gz, packed_br = site_size(site)
    print(f"site size:             {raw / 1000:.0f} kB raw, {packed_gz / 1000:.0f} kB gzip -9, "
          f"{packed_br / 1000:.0f} kB brotli")
    server = subprocess.Popen([sys.executable, SERVE, site, "0"], stdout=subprocess.PIPE,
                              text=True)
    try:
        url = server.stdout.readline().strip()
        for preset in ("desktop", "mobile"):
            scores, metrics, failed = lighthouse(npm, url, preset)
            print(f"Lighthouse {preset + ':':8}   " + ", ".join(
                f"{c} {score_text(scores[c])}" for c in CATEGORIES))
            print(f"  FCP {metrics['first-contentful-paint'] or 0:.0f} ms, LCP "
                  + (f"{metrics['largest-contentful-paint']:.0f} ms"
                     if metrics["largest-contentful-paint"] else "none")
                  + f", CLS {metrics['cumulative-layout-shift'] or 0:.3f}, TBT "
                  f"{metrics['total-blocking-time'] or 0:.0f} ms"
                  + (f"; below 100: {', '.join(failed)}" if failed else ""))
    finally:
        server.terminate()
        server.wait()
    with Page(site, None) as page:
        found = violations_by_screen(page, npm_packages.axe_script(npm))
        for name, violations in found.items():
            print(f"axe-core, {name + ':':19} "
                  + (", ".join(violations) if violations else "no violations"))
    with Page(site, None) as page:
        times = first_frame_slow_4g(page)
        print(f"first frame, slow 4G:  median {statistics.median(times):.0f} ms, slowest "
              f"{max(times):.0f} ms ({LOADS} loads, cache off, CPU slowed 4 times)")


if __name__ == "__main__":
    main()
