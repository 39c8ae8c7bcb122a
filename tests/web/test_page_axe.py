"""axe-core (from npm, installed by the tests' set-up) finds no violation on the web page: on
the title screen, in a game, in the instructions and after "9"."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.browser import Page, run_page_test  # noqa: E402
from harness.waiting import expect  # noqa: E402
import npm_packages  # noqa: E402
from axe_screens import violations_by_screen  # noqa: E402


def main(site, screens):
    folder = os.environ.get("SOMMEN_NPM") or os.path.join(site, "..", "npm")
    script = npm_packages.axe_script(npm_packages.ensure(folder, ["axe-core"]))
    with Page(site, screens) as page:
        found = violations_by_screen(page, script)
    expect(not any(found.values()), "\n".join(f"{name}: {v}" for name, vs in found.items()
                                              for v in vs))


if __name__ == "__main__":
    run_page_test(main)
