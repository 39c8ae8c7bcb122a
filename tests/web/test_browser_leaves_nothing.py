"""A browser test leaves nothing behind: neither its own files nor what Chromium makes in the
temporary folder (org.chromium.Chromium.*) or in the home folder (its crash reporter's
database under ~/.config/chromium, its disk cache under ~/.cache)."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.browser import Page, run_page_test  # noqa: E402
from harness.game import MAIN_PROMPT, MAIN_ROW  # noqa: E402
from harness.waiting import expect  # noqa: E402

SHARED = [[".cache", "fontconfig"], [".cache", "dconf"], [".config", "dconf"]]


def main(site, screens):
    saved = {name: os.environ.get(name)
             for name in ("TMPDIR", "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME")}
    with tempfile.TemporaryDirectory(prefix="sommen-tmpdir-") as private, \
            tempfile.TemporaryDirectory(prefix="sommen-home-") as home:
        # This test's own temporary and home folders, so that other tests running meanwhile
        # do not count.
        os.environ.update(TMPDIR=private, HOME=home)
        os.environ.pop("XDG_CONFIG_HOME", None)
        os.environ.pop("XDG_CACHE_HOME", None)
        tempfile.tempdir = None
        try:
            with Page(site, screens) as page:
                page.open()
                page.wait_row(MAIN_ROW, MAIN_PROMPT)
            left = os.listdir(private)
            # The desktop's shared caches (fontconfig's, dconf's) may stay: they serve every
            # program. Chromium's own folders (its disk cache among them) may not.
            left_at_home = sorted({os.sep.join(path.split(os.sep)[:2]) for path in (
                os.path.relpath(os.path.join(folder, name), home)
                for folder, dirs, files in os.walk(home) for name in dirs + files)
                if path.split(os.sep)[:2] not in SHARED and path not in (".cache", ".config")})
        finally:
            tempfile.tempdir = None
            for name, value in saved.items():
                if value is None:
                    os.environ.pop(name, None)
                else:
                    os.environ[name] = value
        expect(left == [], f"left in the temporary folder: {left}")
        expect(left_at_home == [], f"left in the home folder: {left_at_home}")


if __name__ == "__main__":
    run_page_test(main)
