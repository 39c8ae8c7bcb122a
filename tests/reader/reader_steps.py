"""What the screen-reader tests share: Orca and a browser for a whole script, the page opened
afresh for each test, and the checks of what Orca said after a key.

The words expected are the program's: its screens' texts (harness.game's text()) and the
announcements the page made after the key (recorded from its live regions, harness.orca);
never copies of our own. Orca's words around them (key echo, roles, "Focus mode") are its own
and are not checked, but for the state of a toggle button, which is all it says of one.
"""

import re

import pytest

from harness.game import Board, game_console_screen
from harness.orca import ReaderPage, ScreenReader, words
from harness.waiting import expect

# A square's cell as the grid names it: "Rij 2, kolom 3: 7".
CELL_NAME = re.compile(r"^Rij (\d+), kolom (\d+)(?::\s*(.*))?$")
# Orca's own words for a toggle button's states (orca/messages.py), the one thing it says of it.
PRESSED, NOT_PRESSED = "pressed", "not pressed"


@pytest.fixture(scope="module")
def reader():
    with ScreenReader() as started:
        yield started


def page_in(browser, reader, site, screens):
    return ReaderPage(reader, browser, site, screens)


def expect_said(step, *texts):
    """Orca said each of the texts after the key, whole and in its words' order."""
    for text in texts:
        expect(words(text) in step.heard, f"after {step.key}, Orca did not say {text!r}: "
               f"it said {[u.text for u in step.said]}")


def expect_announcements_said(step):
    """Everything the page announced after the key was said, each announcement whole (its lines
    in order) and once, and the key got words besides its echo."""
    expect(any(words(u.text) != words(step.key) for u in step.said),
           f"after {step.key}, Orca said nothing but the key: {[u.text for u in step.said]}")
    for lines in step.announced:
        whole = words(" ".join(lines))
        count = step.heard.count(whole)
        expect(count == 1, f"after {step.key}, the announcement {lines} was said {count} times, "
               f"in order; Orca said {[u.text for u in step.said]}")


def expect_nothing_twice(step):
    """No utterance after the key is said again whole (the live region's words once, not once
    more as the page's text)."""
    seen = [words(u.text) for u in step.said if len(words(u.text).split()) > 2]
    again = sorted({w for w in seen if seen.count(w) > 1})
    expect(not again, f"after {step.key}, said more than once: {again}")


def toggle_sound_by_space(page):
    """Tab until the sound switch has the focus, as a player finds it; Space switches it, and
    Orca says its new state; a second Space switches it back."""
    page.open()
    name = page.evaluate("document.getElementById('geluid').textContent")
    for _ in range(8):
        step = page.press("Tab")
        if page.evaluate("document.activeElement && document.activeElement.id") == "geluid":
            break
    else:
        raise AssertionError("Tab never reached the sound switch")
    expect_said(step, name)
    for _ in range(2):
        was = page.evaluate("document.getElementById('geluid').getAttribute('aria-pressed')")
        step = page.press("Space")
        now = page.evaluate("document.getElementById('geluid').getAttribute('aria-pressed')")
        expect(now != was, f"Space left the switch's state at {now}")
        state = PRESSED if now == "true" else NOT_PRESSED
        expect(any(says_state(words(u.text), state) for u in step.said),
               f"after Space, Orca did not say {state!r}: {[u.text for u in step.said]}")


def says_state(said, state):
    """`said` ends in the toggle state's words, and not in the other's ("not pressed" ends in
    "pressed" too)."""
    if state == PRESSED and said.endswith(NOT_PRESSED):
        return False
    return said == state or said.endswith(" " + state)


def end_by_nine(page):
    """"9" on the main menu: the end notice the page announces is said whole, in order and
    once, and nothing else twice."""
    page.open()
    step = page.press("9", quiet=2.5)
    expect(step.announced, "the page announced nothing at the end")
    expect_announcements_said(step)
    expect_nothing_twice(step)
    return step


def press(page, key, what):
    """One key: the console's screen after the keys so far shows, and the page's words for it
    are said, whole and once."""
    step = page.press(key)
    try:
        page.shows(game_console_screen(*page.keys), what)
    except AssertionError as failed:
        raise AssertionError(f"after {key}, Orca said {[u.text for u in step.said]}; "
                             f"{failed}") from None
    expect_announcements_said(step)
    expect_nothing_twice(step)
    return step


def board_is_a_grid_of_named_cells(page):
    """The square as a grid on the accessibility bus: its cells, named by row and column, stand
    in its rows and columns in order, and a cell's name holds the digit typed in it."""
    page.open()
    press(page, "1", "the level menu")
    press(page, "1", "the board at level 1")
    n = Board(1).n
    digit = "4"
    press(page, digit, "the digit in the first cell")
    grids = [o for o in page.accessible_objects() if o["role"] in ("table", "tree table")]
    cells = {}
    for grid in grids:
        for cell in grid.get("cells", []):
            found = CELL_NAME.match(cell["name"])
            if found:
                cells[int(found[1]), int(found[2])] = (grid, cell, found[3])
    expect(sorted(cells) == [(r, c) for r in range(1, n + 1) for c in range(1, n + 1)],
           f"cells named by row and column: {sorted(cells)}; grids: "
           f"{[(g['name'], g.get('rows'), g.get('columns')) for g in grids]}")
    grid, first, value = cells[1, 1]
    expect(all(g is grid for g, _, _ in cells.values()), "the cells are in more than one grid")
    expect(grid["rows"] >= n and grid["columns"] >= n,
           f"the grid has {grid['rows']} rows and {grid['columns']} columns")
    for (r, c), (_, cell, _) in cells.items():
        expect((cell["row"] - first["row"], cell["column"] - first["column"]) == (r - 1, c - 1),
               f"cell {r},{c} stands at row {cell['row']}, column {cell['column']}")
    expect(value is not None and digit in words(value).split(), f"the first cell's name: {first}")
    # The cursor's cell is the one the screen reader follows: focused, or the grid's active
    # descendant, which the browsers expose as focused.
    expect("focused" in first["states"], f"the cursor's cell is not focused: {first}")
