"""The page in words, as a screen reader gets it: the accessibility tree (the DevTools protocol's
Accessibility domain) holds the menus as list boxes of their entries and the instruction pages
as text, the canvas is left out of it, and a polite live region says after each key what changed.
What is expected is read off the canvas, so the words must agree with what a player sees."""

import re

from harness.browser import Page
from harness.game import LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW, Board, solve, start_game, targets
from harness.waiting import expect, wait_for

INTERIOR = slice(4, 75)  # columns 5 to 75: inside the screen frame
KEYS_WORDS = ("Pijltjestoetsen: de cursor verplaatsen. 1 tot 9: een cijfer in het vak zetten. "
              "0 of spatie: het vak leegmaken. F1: een oplossing tonen, het spel eindigt. "
              "Esc: het spel afbreken.")
# Each announcement as the live region got it, in order, from the page's start: its lines where
# it is one node, as it must be (a reader handed several may say them in any order).
RECORD = """window.heard = [];
document.addEventListener('DOMContentLoaded', () => {
  const news = document.querySelector('[aria-live="polite"]');
  new MutationObserver(() => {
    if (!news.children.length) return;
    window.heard.push(news.children.length === 1 ? news.textContent.split('\\n')
                                                 : [`${news.children.length} nodes`]);
  }).observe(news, {childList: true});
});"""
WATCH = "window.heard = []"
ESC_WORDS = "Esc. Terug naar het hoofdmenu"


class Tree:
    """The page's accessibility tree as Chromium exposes it, ignored nodes left out."""

    def __init__(self, page):
        nodes = page.call("Accessibility.getFullAXTree")["nodes"]
        self.by_id = {n["nodeId"]: n for n in nodes}
        self.nodes = [n for n in nodes if not n.get("ignored")]

    @staticmethod
    def role(node):
        return node["role"]["value"]

    @staticmethod
    def name(node):
        return node.get("name", {}).get("value", "")

    @staticmethod
    def property(node, name):
        for p in node.get("properties", []):
            if p["name"] == name:
                return p["value"].get("value")
        return None

    def children(self, node):
        return [self.by_id[c] for c in node.get("childIds", []) if c in self.by_id
                and not self.by_id[c].get("ignored")]

    def text(self, node):
        """The words under a node, from its StaticText leaves."""
        if self.role(node) == "StaticText":
            return self.name(node)
        return "".join(self.text(child) for child in self.children(node))

    def find(self, test):
        return [n for n in self.nodes if test(n)]

    def screen(self):
        """The screen's words: [(role, text)] of the named region's children, a list box as the
        texts of its options, a grid by its name, a document's and a dialog's children in their
        place (test_page_widgets.py looks into the controls)."""
        regions = self.find(lambda n: self.role(n) == "region" and self.name(n) == "Het scherm")
        expect(len(regions) == 1, f"regions named 'Het scherm': {len(regions)}")
        out = []

        def add(children):
            for child in children:
                role = self.role(child)
                if role == "listbox":
                    out.append((role, [self.text(item) for item in self.children(child)
                                       if self.role(item) == "option"]))
                elif role == "grid":
                    out.append((role, self.name(child)))
                elif role in ("document", "alertdialog", "application"):
                    add(self.children(child))
                elif role == "toolbar":
                    out.append((role, [self.text(item) for item in self.children(child)]))
                else:
                    out.append((role, self.text(child)))
        add(self.children(regions[0]))
        return out

    def live(self):
        """The polite live region's paragraphs."""
        regions = self.find(lambda n: self.property(n, "live") == "polite")
        expect(len(regions) == 1, f"polite live regions: {len(regions)}")
        return [self.text(p) for p in self.children(regions[0])]


def wait_tree(page, what, check):
    last = [None]

    def probe():
        last[0] = Tree(page)
        return check(last[0])
    try:
        wait_for(what, probe)
    except AssertionError:
        raise AssertionError(f"timed out waiting for {what}; the tree has: screen "
                             f"{last[0].screen()!r}, live region {last[0].live()!r}")
    return last[0]


def wait_live(page, what, lines):
    def last():
        heard = page.evaluate("window.heard")
        return heard[-1] if heard else None
    try:
        wait_for(what, lambda: last() == lines)
    except AssertionError:
        raise AssertionError(f"timed out waiting for {what}; the last heard: {last()!r}")
    return Tree(page)


def interior(screen, row):
    return screen.row(row)[INTERIOR].strip()


def menu_on_canvas(screen, prompt_row, entry_rows):
    return [("heading", interior(screen, prompt_row)),
            ("listbox", [interior(screen, r) for r in entry_rows])]


def page_on_canvas(screen, number):
    """An instruction page as a reader hears it: the header and the page's number, the page's
    lines with a paragraph wherever a blank row stands, the footer's keys as a list."""
    paragraphs, current = [], []
    for row in range(4, 22):
        text = interior(screen, row)
        if text:
            current.append(text)
        elif current:
            paragraphs.append(" ".join(current))
            current = []
    if current:
        paragraphs.append(" ".join(current))
    footer = ", ".join(re.split(r" {2,}", interior(screen, 22)))
    return ([("heading", f"{interior(screen, 3)}, pagina {number} van 3")] +
            [("paragraph", p) for p in paragraphs + [footer]])


def check_no_canvas(tree):
    canvases = tree.find(lambda n: Tree.role(n) == "Canvas")
    expect(not canvases, "the canvas is in the accessibility tree")


def check_menus(page):
    screen = page.wait_row(MAIN_ROW, MAIN_PROMPT)
    main_menu = menu_on_canvas(screen, MAIN_ROW, (15, 16, 17))
    expect(main_menu[1][1] == ["1. Sommen-raster spelen", "2. Instrukties", "9. Einde programma"],
           f"main menu on the canvas: {main_menu}")
    tree = wait_tree(page, "the main menu's words", lambda t: t.screen() == main_menu)
    check_no_canvas(tree)
    wait_live(page, "the main menu said", [MAIN_PROMPT] + main_menu[1][1])
    # Once said, the announcement goes: reading the page through says the menu once.
    wait_for("the live region emptied", lambda: page.evaluate(
        "document.querySelector('[aria-live=\"polite\"]').childNodes.length === 0"))
    words = [Tree.name(n) for n in Tree(page).find(lambda n: Tree.role(n) == "StaticText")]
    expect(words.count(main_menu[1][1][0]) == 1, f"the page read through: {words}")
    page.type("1")
    screen = page.wait_row(21, LEVEL_PROMPT)
    level_menu = menu_on_canvas(screen, 21, range(12, 20))
    expect(len(level_menu[1][1]) == 8 and level_menu[1][1][0] == "1. Niveau 1", f"{level_menu}")
    level_menu[1][1].append(ESC_WORDS)  # the way back, unsaid on the screen
    wait_tree(page, "the level menu's words", lambda t: t.screen() == level_menu)
    page.type("Esc")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    wait_tree(page, "the main menu's words again", lambda t: t.screen() == main_menu)


def check_instructions(page):
    page.type("2")
    for number, opening in ((1, "SOMMEN-RASTER is"), (2, "De bedoeling"), (3, "U kunt met")):
        screen = page.wait_screen(f"instruction page {number}",
                                  lambda s: interior(s, 6).startswith(opening))
        want = page_on_canvas(screen, number)
        wait_tree(page, f"the words of page {number}", lambda t: t.screen() == want)
        wait_live(page, f"page {number} said", [text for _, text in want])
        if number < 3:
            page.type("PgDn")
    page.type("Esc")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)


def total(line, running, target):
    return f"{line}: {running} van {target}."


def cell_words(entries, rows, columns, diagonal, r, c):
    """What the page must say of cell (r, c) with `entries` (a dict of (r, c) to digit)."""
    digit = entries.get((r, c), 0)
    row = sum(d for (rr, _), d in entries.items() if rr == r)
    column = sum(d for (_, cc), d in entries.items() if cc == c)
    words = (f"Rij {r}, kolom {c}: {digit if digit else 'leeg'}. "
             f"{total(f'Rij {r}', row, rows[r - 1])} {total(f'Kolom {c}', column, columns[c - 1])}")
    if r == c:
        on_diagonal = sum(d for (rr, cc), d in entries.items() if rr == cc)
        words += " " + total("Diagonaal", on_diagonal, diagonal)
    return words


def check_a_solved_game(page):
    level = 2
    screen = start_game(page, level)
    b = Board(level)
    rows, columns, diagonal = targets(screen, b)
    n = b.n
    listed = "; ".join([", ".join(f"rij {k + 1}: {t}" for k, t in enumerate(rows)),
                        ", ".join(f"kolom {k + 1}: {t}" for k, t in enumerate(columns))])
    board = [f"Niveau {level}: een vierkant van {n} bij {n} vakken",
             "Probeer een mogelijke oplossing te vinden.",
             f"Gevraagde totalen: {listed}; diagonaal: {diagonal}.", KEYS_WORDS]
    tree = wait_live(page, "the board and the first cell",
                     board + [cell_words({}, rows, columns, diagonal, 1, 1)])
    expect(tree.screen() == [("heading", board[0])] + [("paragraph", p) for p in board[1:]] +
           [("grid", board[0])], f"the game's words: {tree.screen()}")

    def say(entries, r, c):
        return [cell_words(entries, rows, columns, diagonal, r, c)]

    def moved(what, entries, r, c, before=()):
        """After a move the grid's new active cell says its name, and the live region only
        what follows it in the cell's words: its running totals."""
        digit = entries.get((r, c), 0)
        name = f"Rij {r}, kolom {c}: {digit if digit else 'leeg'}"
        whole = cell_words(entries, rows, columns, diagonal, r, c)
        expect(whole.startswith(name + ". "), f"{what}: {whole!r}")
        wait_live(page, what, list(before) + [whole[len(name) + 2:]])
        active = page.evaluate("(() => { const g = document.querySelector('[role=\"grid\"]');"
                               " return document.getElementById("
                               "g.getAttribute('aria-activedescendant')).textContent; })()")
        expect(active == name, f"{what}: the active cell is {active!r}, not {name!r}")
    page.type("7")
    wait_live(page, "the words after a digit", say({(1, 1): 7}, 1, 1))
    page.type("Right")
    moved("the words after an arrow", {(1, 1): 7}, 1, 2)
    page.type("Left")
    moved("the words after an arrow back", {(1, 1): 7}, 1, 1)

    # The cell emptied again: were the solution's first digit 7, typing it would change no
    # word, and the next key's words would be said together with its.
    page.type("0")
    wait_live(page, "the words after 0", say({}, 1, 1))

    page.evaluate(WATCH)
    grid = solve(rows, columns, diagonal)
    entries = {}
    for r in range(1, n + 1):
        for c in range(1, n + 1):
            entries[(r, c)] = grid[r - 1][c - 1]
            page.type(str(grid[r - 1][c - 1]))
            if (r, c) == (n, n):
                break
            wait_live(page, f"the digit in {r},{c}", say(entries, r, c))
            if c < n:
                page.type("Right")
                moved(f"cell {r},{c + 1}", entries, r, c + 1)
            else:
                page.type("Down")  # keeps the column; Right then wraps round to column 1
                moved(f"cell {r + 1},{c}", entries, r + 1, c)
                page.type("Right")
                moved(f"cell {r + 1},1", entries, r + 1, 1, ["Terug naar kolom 1."])
    wait_live(page, "the congratulation",
              ["GEFELICITEERD! U heeft een goede oplossing gevonden.", "Druk op ESCAPE."])
    # The screen's words say what the screen now shows, the way out included.
    wait_tree(page, "the congratulation in the screen's words", lambda t: t.screen() == [
        ("heading", board[0]), ("paragraph", "GEFELICITEERD! U heeft een goede oplossing gevonden."),
        ("paragraph", board[2]), ("paragraph", "Druk op ESCAPE."), ("grid", board[0])])
    heard = page.evaluate("window.heard")
    last_cell = say(entries, n, n)
    expect(last_cell[0].count(" van ") == 3, f"last cell: {last_cell}")
    expect(heard[-2:] == [last_cell, ["GEFELICITEERD! U heeft een goede oplossing gevonden.",
                                      "Druk op ESCAPE."]], f"heard last: {heard[-3:]}")
    page.type("Esc")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)


def check_f1(page):
    """The abort question and F1's solution, said and in the screen's words while they show."""
    start_game(page, 1)
    playing = wait_tree(page, "the board's words", lambda t: len(t.screen()) == 5).screen()
    question = "Spel afbreken? (J/N)"
    page.type("Esc")
    wait_live(page, "the abort question", [question])
    wait_tree(page, "the question in the screen's words",
              lambda t: t.screen() == playing[:3] + [playing[4], ("paragraph", question),
                                                     ("toolbar", ["Ja (J)", "Nee (N)"])])
    page.type("n")
    wait_tree(page, "the board's words back", lambda t: t.screen() == playing)
    page.evaluate(WATCH)
    page.type("F1")
    screen = page.wait_screen("the Esc prompt after F1", lambda s: "ESCAPE" in s.row(19))
    b = Board(1)
    rows = [" ".join([f"Rij {r}:"] + [
        screen.row(b.cell_row(r))[b.digit_column(c) - 1] + ("," if c < b.n else ".")
        for c in range(1, b.n + 1)]) for r in range(1, b.n + 1)]
    solution = [" ".join(rows), "Druk op ESCAPE."]
    wait_for("the solution said", lambda: page.evaluate("window.heard.length") >= 2)
    heard = page.evaluate("window.heard")
    expect(heard == [["Dit is een mogelijke oplossing."], solution], f"after F1: {heard}")
    wait_tree(page, "the solution in the screen's words", lambda t: t.screen() == [
        playing[0], ("paragraph", "Dit is een mogelijke oplossing."), playing[2]] +
        [("paragraph", line) for line in solution] + [playing[4]])
    page.type("Esc")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)


def check_end(page):
    page.evaluate(WATCH)
    page.type("9")
    wait_for("the end notice", lambda: page.evaluate("!document.getElementById('einde').hidden"))
    notice = ["Het programma is beëindigd.",
              "Druk op een toets of raak het scherm aan om het opnieuw te starten."]
    tree = wait_live(page, "the end notice said", notice)
    expect(tree.screen() == [("paragraph", line) for line in notice],
           f"the screen's words after the end: {tree.screen()}")
    wait_for("the live region emptied", lambda: page.evaluate(
        "document.querySelector('[aria-live=\"polite\"]').childNodes.length === 0"))
    words = [Tree.name(n) for n in Tree(page).find(lambda n: Tree.role(n) == "StaticText")]
    expect(words.count(notice[0]) == 1, f"the page read through after the end: {words}")


def check_switches(page):
    """The page's two switches are buttons like any other: in main, pressed by Space and Enter
    when focused."""
    for switch in ("geluid", "toetsen"):
        in_main = page.evaluate(f"!!document.querySelector('main #{switch}')")
        expect(in_main, f"#{switch} is outside main")
        page.evaluate(f"document.getElementById('{switch}').focus()")
        for key in ("Space", "Enter"):
            before = page.evaluate(f"document.getElementById('{switch}').ariaPressed")
            page.type(key)
            wait_for(f"#{switch} pressed by {key}", lambda: page.evaluate(
                f"document.getElementById('{switch}').ariaPressed") != before)
        page.evaluate(f"document.getElementById('{switch}').blur()")


def check_hint(tree):
    texts = [Tree.name(n) for n in tree.find(lambda n: Tree.role(n) == "StaticText")]
    expect(len(texts) > 1 and "focusmodus" in texts[1], f"the page's first words: {texts[:2]}")


def test_page_words(site, screens):
    with Page(site, screens) as page:
        page.call("Accessibility.enable")
        page.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD)
        page.open()
        check_hint(Tree(page))
        check_menus(page)
        check_switches(page)
        check_instructions(page)
        check_a_solved_game(page)
        check_f1(page)
        check_end(page)
