"""axe-core (from npm, installed by the tests' set-up) finds no violation on the web page: on
the title screen, in a game, in the instructions and after "9"."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import npm_packages  # noqa: E402
from browser import Page, expect, run_test, wait_for  # noqa: E402

# Each screen from a fresh load: its keys, and what shows that it is there.
SCREENS = (("the title screen", [], "window.sommenRaster.waits > 0"),
           ("a game", ["1", "1"], "window.sommenRaster.waits > 2"),
           ("the instructions", ["2"], "window.sommenRaster.waits > 1"),
           ("after 9", ["9"], "!document.getElementById('einde').hidden"))


def violations(page, script):
    page.evaluate(script + ";0")
    return page.evaluate("axe.run(document).then(r => r.violations.map(v => "
                         "`${v.id}: ${v.help} (${v.nodes.map(n => n.target).join(' ')})`))")


def main(site, screens):
    folder = os.environ.get("SOMMEN_NPM") or os.path.join(site, "..", "npm")
    script = npm_packages.axe_script(npm_packages.ensure(folder, ["axe-core"]))
    found = {}
    with Page(site, screens) as page:
        for name, keys, shown in SCREENS:
            page.open()
            wait_for("the main menu", lambda: page.evaluate("window.sommenRaster.waits > 0"))
            for key in keys:
                page.type(key)
            wait_for(name, lambda: page.evaluate(shown))
            found[name] = violations(page, script)
    expect(not any(found.values()), "\n".join(f"{name}: {v}" for name, vs in found.items()
                                              for v in vs))


if __name__ == "__main__":
    run_test(main)
