"""axe-core's findings on each of the page's screens, for the accessibility test and the
page's audit benchmark alike."""

from harness.waiting import wait_for

# What shows that a screen is there: the control that waits on it has the focus.
FOCUSED = "document.activeElement.getAttribute('role') === '{}'"
MAIN_MENU = FOCUSED.format("listbox") + " && document.activeElement.children.length === 3"
LEVEL_MENU = FOCUSED.format("listbox") + " && document.activeElement.children.length > 3"
BOARD = FOCUSED.format("grid") + " && document.activeElement.hasAttribute('aria-activedescendant')"
FINISHED = (FOCUSED.format("grid") +
            " && !document.activeElement.hasAttribute('aria-activedescendant')")
QUESTION = "!!document.activeElement.closest('[role=\"alertdialog\"]')"
PAGES = FOCUSED.format("application")
ENDED = "!document.getElementById('einde').hidden"

# Each screen from a fresh load: its keys, each with what shows that its screen has come.
SCREENS = (("the title screen", []),
           ("the level menu", [("1", LEVEL_MENU)]),
           ("a game", [("1", LEVEL_MENU), ("1", BOARD)]),
           ("the abort question", [("1", LEVEL_MENU), ("1", BOARD), ("Esc", QUESTION)]),
           ("the solution", [("1", LEVEL_MENU), ("1", BOARD), ("F1", FINISHED)]),
           ("the instructions", [("2", PAGES)]),
           ("after 9", [("9", ENDED)]))


def violations(page, script):
    page.evaluate(script + ";0")
    return page.evaluate("axe.run(document).then(r => r.violations.map(v => "
                         "`${v.id}: ${v.help} (${v.nodes.map(n => n.target).join(' ')})`))")


def violations_by_screen(page, script):
    """{screen's name: its violations}, each screen from a fresh load of the page."""
    found = {}
    for name, steps in SCREENS:
        page.open()
        wait_for("the main menu", lambda: page.evaluate(MAIN_MENU))
        for key, shown in steps:
            page.type(key)
            wait_for(f"{name}: after {key}", lambda: page.evaluate(shown))
        found[name] = violations(page, script)
    return found
