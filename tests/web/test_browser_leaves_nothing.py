"""A browser test leaves nothing in the temporary folder: neither its own files nor the folders
Chromium makes there (org.chromium.Chromium.*)."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Page, expect, run_test  # noqa: E402


def main(site, screens):
    with tempfile.TemporaryDirectory(prefix="sommen-tmpdir-") as private:
        # This test's own temporary folder, so that other tests running meanwhile do not count.
        os.environ["TMPDIR"] = private
        tempfile.tempdir = None
        try:
            with Page(site, screens) as page:
                page.open()
                page.wait_row(20, "Kies een mogelijkheid")
            left = os.listdir(private)
        finally:
            tempfile.tempdir = None
            os.environ.pop("TMPDIR")
        expect(left == [], f"left in the temporary folder: {left}")


if __name__ == "__main__":
    run_test(main)
