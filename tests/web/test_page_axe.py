"""axe-core (from npm, installed by the tests' set-up) finds no violation on the web page: on
the title screen, in a game, in the instructions and after "9", on a laptop and on an upright
phone (its keys, the magnified square, the instructions as text)."""

import os

from harness.browser import Page
from harness.phone import emulate
from harness.waiting import expect
import npm_packages
from axe_screens import violations_by_screen


def test_page_axe(site, screens):
    folder = os.environ.get("SOMMEN_NPM") or os.path.join(site, "..", "npm")
    script = npm_packages.axe_script(npm_packages.ensure(folder, ["axe-core"]))
    with Page(site, screens) as page:
        found = violations_by_screen(page, script)
        emulate(page, 360, 640)
        found.update({f"{name} on a phone": v
                      for name, v in violations_by_screen(page, script).items()})
    expect(not any(found.values()), "\n".join(f"{name}: {v}" for name, vs in found.items()
                                              for v in vs))
