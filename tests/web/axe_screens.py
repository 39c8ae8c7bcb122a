"""axe-core's findings on each of the page's screens, for the accessibility test and the
page's audit benchmark alike."""

from harness.waiting import wait_for

# Each screen from a fresh load: its keys, and what shows that it is there.
SCREENS = (("the title screen", [], "window.sommenRaster.waits > 0"),
           ("a game", ["1", "1"], "window.sommenRaster.waits > 2"),
           ("the instructions", ["2"], "window.sommenRaster.waits > 1"),
           ("after 9", ["9"], "!document.getElementById('einde').hidden"))


def violations(page, script):
    page.evaluate(script + ";0")
    return page.evaluate("axe.run(document).then(r => r.violations.map(v => "
                         "`${v.id}: ${v.help} (${v.nodes.map(n => n.target).join(' ')})`))")


def violations_by_screen(page, script):
    """{screen's name: its violations}, each screen from a fresh load of the page."""
    found = {}
    for name, keys, shown in SCREENS:
        page.open()
        wait_for("the main menu", lambda: page.evaluate("window.sommenRaster.waits > 0"))
        for key in keys:
            page.type(key)
        wait_for(name, lambda: page.evaluate(shown))
        found[name] = violations(page, script)
    return found
