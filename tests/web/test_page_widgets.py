"""What waits on the page's screen is a control a screen reader hands the keys to, and the focus
rests on it, never on a heading: the menus are list boxes of their entries, a board is a grid of
the square's cells with their running totals and targets as a last column and a last row of
cells and the cursor as its active cell (following the arrows and clicks), the abort question an
alert dialog whose safe answer, a button in a toolbar, has the focus, an instruction page a
document in an application (which takes PgUp and PgDn in every reader's default mode). Keys typed and clicks on the canvas still play the game
with the focus there, and while the keyboard is used the screen shows where the keys go by a
line over its edge. In Chromium and in Firefox ESR; Chromium's accessibility tree (the DevTools
protocol's) must show the same roles, names and states. What is expected is read off the
canvas."""

from harness.browser import Page
from harness.firefox import FirefoxPage
from harness.game import (ABORT, LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW, Board, filling_keys,
                          number_at, solve, start_game, targets)
from harness.waiting import expect, wait_for
import test_page_words as words

# The control that has the focus, as the page's elements give it: its role, its name (from
# aria-label or what aria-labelledby names), its state and what it holds.
FOCUSED = """(() => {
  const a = document.activeElement;
  const byId = (id) => document.getElementById(id);
  const name = (e) => e.getAttribute('aria-label') ||
      (e.getAttribute('aria-labelledby') || '').split(' ').filter((id) => id)
          .map((id) => byId(id) ? byId(id).textContent : '?').join(' ') ||
      (e.tagName === 'BUTTON' ? e.textContent : '');
  const out = {tag: a.tagName, role: a.getAttribute('role') || (a.tagName === 'BUTTON' ?
                                                                'button' : null), name: name(a),
               inScreen: !!a.closest('#woorden'), focusLine: getComputedStyle(
                   document.getElementById('scherm')).outlineStyle};
  const active = a.getAttribute('aria-activedescendant');
  if (out.role === 'listbox') {
    out.options = [...a.children].map((o) => [o.getAttribute('role'), o.textContent,
                                              o.getAttribute('aria-selected')]);
    out.active = active && byId(active) ? byId(active).textContent : null;
  } else if (out.role === 'grid') {
    out.size = [a.getAttribute('aria-rowcount'), a.getAttribute('aria-colcount')];
    out.rows = [...a.children].map((r) => [r.getAttribute('role'), r.getAttribute('aria-rowindex'),
        [...r.children].map((c) => [c.getAttribute('role'), c.getAttribute('aria-colindex'),
                                    c.textContent])]);
    out.active = active && byId(active) && a.contains(byId(active)) ?
        byId(active).textContent : active;
  } else if (out.role === 'application') {
    const text = a.querySelector('[role="document"]');
    out.content = text && [...text.children].map((c) => [c.tagName, c.textContent]);
  } else if (a.closest('[role="alertdialog"]')) {
    const dialog = a.closest('[role="alertdialog"]');
    out.dialog = {name: name(dialog), modal: dialog.getAttribute('aria-modal'),
                  question: dialog.querySelector('p').textContent,
                  answers: [...dialog.querySelectorAll('[role="toolbar"] button')]
                      .map((b) => b.textContent),
                  answer: a.textContent, inToolbar: !!a.closest('[role="toolbar"]')};
  }
  return out;
})()"""
KINDS = {"H2": "heading", "P": "paragraph"}
# The abort question: the dialog's safe answer has the focus, in a toolbar (a screen reader
# keeps its focus mode there, not on a dialog or a lone button).
ABORT_QUESTION = {"role": "button", "name": "Nee (N)", "dialog": {
    "name": ABORT, "modal": "true", "question": ABORT, "answers": ["Ja (J)", "Nee (N)"],
    "answer": "Nee (N)", "inToolbar": True}}


def cell_name(r, c, digit):
    return f"Rij {r}, kolom {c}: {digit if digit else 'leeg'}"


def grid_on_canvas(scr, level, finished=False):
    """The grid the board on the canvas must be: its name, its rows of cells and the row's total
    against its target, then the columns' and the diagonal's; and the cell under the cursor,
    none once the game is `finished`."""
    b = Board(level)
    n = b.n
    row_targets, column_targets, diagonal = targets(scr, b)

    def digit(r, c):
        return scr.row(b.cell_row(r))[b.digit_column(c) - 1].strip()

    def total(name, row, column, target, cells):
        # Where the screen shows no running total (the solution), the digits' own sum.
        shown = number_at(scr, row, column)
        if shown is None:
            shown = sum(int(digit(r, c) or 0) for r, c in cells)
        return f"{name}: {shown} van {target}"
    every = range(1, n + 1)
    rows = []
    for r in every:
        cells = [["gridcell", str(c), cell_name(r, c, digit(r, c))] for c in every]
        cells.append(["gridcell", str(n + 1), total(f"Rij {r}", b.cell_row(r), b.running_column(),
                                                     row_targets[r - 1], [(r, c) for c in every])])
        rows.append(["row", str(r), cells])
    headers = [["gridcell", str(c), total(f"Kolom {c}", b.running_row(), b.digit_column(c) - 1,
                                              column_targets[c - 1], [(r, c) for r in every])]
               for c in every]
    headers.append(["gridcell", str(n + 1), total("Diagonaal", b.running_row(), b.running_column(),
                                                  diagonal, [(k, k) for k in every])])
    rows.append(["row", str(n + 1), headers])
    active = None
    if not finished and not scr.cursor:
        active = "(the cursor is blinked off: looked at again)"
    elif not finished:
        row, column = scr.cursor[:2]
        r, c = (row - b.top + 1) // 2, (column - b.left + 2) // 4
        active = next(cell[2] for cell in rows[r - 1][2] if cell[1] == str(c))
    return {"role": "grid", "name": f"Niveau {level}: een vierkant van {n} bij {n} vakken",
            "size": [str(n + 1), str(n + 1)], "rows": rows, "active": active}


def menu_on_canvas(scr, prompt_row, entry_rows, more=()):
    entries = [words.interior(scr, r) for r in entry_rows] + list(more)
    return {"role": "listbox", "name": words.interior(scr, prompt_row), "active": entries[0],
            "options": [["option", e, str(k == 0).lower()] for k, e in enumerate(entries)]}


def page_on_canvas(scr, number):
    shown = words.page_on_canvas(scr, number)
    tags = {"heading": "H2", "paragraph": "P"}
    return {"role": "application", "name": shown[0][1],
            "content": [[tags[kind], text] for kind, text in shown]}


class Checker:
    """Waits for the control the canvas asks for to have the focus; in Chromium also checks the
    accessibility tree's focused node against it."""

    def __init__(self, page, chromium):
        self.page = page
        self.chromium = chromium
        if chromium:
            page.call("Accessibility.enable")

    def wait(self, what, expected, keyboard=True):
        """`expected(screen)`: the fields the focused control must have on that screen."""
        last = {}

        def probe():
            scr = self.page.screen()
            want = expected(scr)
            last["want"], last["seen"] = want, self.page.evaluate(FOCUSED)
            return all(last["seen"].get(k) == v for k, v in want.items())
        try:
            wait_for(what, probe)
        except AssertionError:
            raise AssertionError(f"{what}: want {last.get('want')!r}, focused {last.get('seen')!r}")
        seen = last["seen"]
        expect(seen["tag"] not in ("H1", "H2") and seen["inScreen"],
               f"{what}: the focus is on {seen['tag']}")
        # Headless Firefox's window never has the system's focus, and so no element in it
        # matches :focus: the line is looked for in Chromium.
        if keyboard and self.chromium:
            expect(seen["focusLine"] == "solid", f"{what}: no focus line on the screen")
        if self.chromium:
            self.tree_agrees(what, seen)
        return seen

    def count_focus_moves(self):
        self.page.evaluate("(() => { window.focusMoves = 0; document.addEventListener("
                           "'focusin', () => ++window.focusMoves); })()")

    def focus_stayed(self, what):
        """A control of the same kind as before kept the focus: a screen reader hears nothing
        of it again. Headless Firefox sends no focus events (its window is never focused)."""
        if self.chromium:
            moves = self.page.evaluate("window.focusMoves")
            expect(moves == 0, f"{what}: the focus moved {moves} times")

    def tree_agrees(self, what, seen):
        tree = words.Tree(self.page)
        # The page itself counts as focused too, once it has had a key.
        focused = tree.find(lambda n: words.Tree.property(n, "focused") and
                            words.Tree.role(n) != "RootWebArea")
        expect(len(focused) == 1, f"{what}: {len(focused)} focused nodes in the tree")
        node = focused[0]
        expect((words.Tree.role(node), words.Tree.name(node)) == (seen["role"], seen["name"]),
               f"{what}: the tree's focus is {words.Tree.role(node)} {words.Tree.name(node)!r}")
        if seen["role"] == "grid":
            cells = [[[words.Tree.role(c), words.Tree.name(c)] for c in tree.children(row)]
                     for row in tree.children(node)]
            expect(cells == [[c[::2] for c in row[2]] for row in seen["rows"]],
                   f"{what}: the tree's grid {cells}")
        if seen["role"] in ("grid", "listbox"):
            active = [r for p in node.get("properties", []) if p["name"] == "activedescendant"
                      for r in p["value"].get("relatedNodes", [])]
            names = [words.Tree.name(n) for n in tree.nodes
                     if any(n.get("backendDOMNodeId") == r["backendDOMNodeId"] for r in active)]
            expect(names == ([seen["active"]] if seen["active"] else []),
                   f"{what}: the tree's active descendant {names}")
        if "dialog" in seen:
            dialogs = [n for n in tree.nodes if words.Tree.role(n) == "alertdialog"]
            expect(len(dialogs) == 1 and words.Tree.property(dialogs[0], "modal") is True,
                   f"{what}: no modal alert dialog in the tree")


def menus_and_pager(page, check):
    check.wait("the main menu", lambda s: menu_on_canvas(s, MAIN_ROW, (15, 16, 17)),
               keyboard=False)
    page.type("1")
    check.wait("the level menu", lambda s: menu_on_canvas(s, 21, range(12, 20),
                                                         [words.ESC_WORDS]))
    expect(page.screen().row(21).find(LEVEL_PROMPT) >= 0, "not the level menu")
    # (The page itself took the focus with the first key.)
    check.count_focus_moves()
    page.type("Esc")
    check.wait("the main menu again", lambda s: menu_on_canvas(s, MAIN_ROW, (15, 16, 17)))
    check.focus_stayed("from the level menu to the main menu")
    page.type("2")
    for number, key in ((1, "PgDn"), (2, "PgDn"), (3, "PgUp"), (2, "Esc")):
        check.wait(f"instruction page {number}", lambda s: page_on_canvas(s, number)
                   if words.interior(s, 22).startswith("[Esc]") else {"role": "?"})
        page.type(key)
    check.wait("the main menu after the instructions",
               lambda s: menu_on_canvas(s, MAIN_ROW, (15, 16, 17)))


def cell_centre(page, r, c):
    """The viewport's x, y of cell (r, c)'s digit on the canvas, from the page's square."""
    return page.evaluate(f"""(() => {{
      const q = window.sommenRaster.square, box = document.getElementById('scherm')
          .getBoundingClientRect();
      return [box.left + (q.cellColumns[{c - 1}] - 0.5) * box.width / 80,
              box.top + (q.cellRows[{r - 1}] - 0.5) * box.height / 25];
    }})()""")


def a_game(page, check):
    """Level 1: the grid follows the arrows, a digit and a click; the abort question and back;
    F1's solution."""
    start_game(page, 1)

    def board(s):
        return grid_on_canvas(s, 1)
    seen = check.wait("the board", board)
    expect(seen["active"] == cell_name(1, 1, ""), f"the first active cell: {seen['active']}")
    for key in ("Right", "7", "Down", "Right"):
        page.type(key)
        check.wait(f"the board after {key}", board)
    page.click(*cell_centre(page, 1, 2))
    seen = check.wait("the board after a click on cell 1,2", board, keyboard=False)
    expect(seen["active"] == cell_name(1, 2, "7"), f"after the click: {seen['active']}")
    page.type("Esc")
    check.wait("the abort question", lambda s: ABORT_QUESTION)
    page.type("n")
    check.wait("the board after N", board)
    page.type("F1")
    seen = check.wait("the solution", lambda s: grid_on_canvas(s, 1, True)
                      if "ESCAPE" in s.row(19) else {"role": "?"})
    expect(seen["active"] is None, f"an active cell under the solution: {seen['active']}")
    page.type("Esc")
    check.wait("the main menu after the game", lambda s: menu_on_canvas(s, MAIN_ROW, (15, 16, 17)))


def a_large_board(page, check):
    start_game(page, 8)
    check.wait("the board at level 8", lambda s: grid_on_canvas(s, 8))
    for key in ("Left", "9", "Up"):
        page.type(key)
        check.wait(f"level 8 after {key}", lambda s: grid_on_canvas(s, 8))
    page.type("Esc")
    check.wait("the abort question at level 8", lambda s: ABORT_QUESTION)
    # The focused answer is pressed by Enter, as any button (in Chromium: headless Firefox's
    # window never has the system's focus, and its buttons take no keys); the other by a click.
    if check.chromium:
        page.type("Enter")
        check.wait("level 8 after Enter on Nee", lambda s: grid_on_canvas(s, 8))
        page.type("Esc")
        check.wait("the abort question again", lambda s: ABORT_QUESTION)
    page.evaluate("document.querySelector('[role=\"alertdialog\"] button').click()")
    check.wait("the main menu after Ja", lambda s: menu_on_canvas(s, MAIN_ROW, (15, 16, 17)),
               keyboard=False)


def a_solved_game(page, check):
    scr = start_game(page, 1)
    b = Board(1)
    check.wait("the board to solve", lambda s: grid_on_canvas(s, 1))
    check.count_focus_moves()
    for key in filling_keys(solve(*targets(scr, b))):
        page.type(key)
    seen = check.wait("the congratulation", lambda s: grid_on_canvas(s, 1, True)
                      if "ESCAPE" in s.row(19) else {"role": "?"})
    check.focus_stayed("through the game to the congratulation")
    expect(seen["active"] is None, f"an active cell after the game: {seen['active']}")
    expect("GEFELICITEERD" in page.evaluate("document.getElementById('woorden').textContent"),
           "the congratulation is not in the screen's words")
    page.type("Esc")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    page.type("9")
    wait_for("the end notice", lambda: page.evaluate("!document.getElementById('einde').hidden"))
    expect(page.evaluate("document.activeElement.tagName") not in ("H1", "H2"),
           "the focus is on a heading after the end")


def play_through(page, chromium):
    page.open()
    check = Checker(page, chromium)
    menus_and_pager(page, check)
    a_game(page, check)
    a_large_board(page, check)
    a_solved_game(page, check)


def test_page_widgets_chromium(site, screens):
    with Page(site, screens) as page:
        play_through(page, True)


def test_page_widgets_firefox(site, screens):
    with FirefoxPage(site, screens) as page:
        play_through(page, False)
