"""The page in Firefox ESR with Orca, played by keys alone as a new player plays it: never one of
Orca's own commands, only the keys the screen asks for. After each key the canvas must show the
in-memory console's screen after the same keys (the game got the key), and Orca must have said
the program's words for it. The tests marked NEEDS_WIDGET_ROLES need the page's widgets."""

import pytest

from harness.game import (ABORT, CONGRATULATION, LEVEL_PROMPT, MAIN_PROMPT, TRY, Board,
                          filling_keys, game_console_screen, solve, targets)
from harness.waiting import expect
from reader_steps import (CELL_NAME, NEEDS_WIDGET_ROLES, end_by_nine, expect_announcements_said,
                          expect_nothing_twice, expect_said, page_in,
                          reader, toggle_sound_by_space)  # noqa: F401 (reader: a fixture)


@pytest.fixture(scope="module")
def page(reader, site, screens):
    with page_in("firefox", reader, site, screens) as opened:
        yield opened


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


def test_the_page_opens_on_the_main_menu(page):
    step = page.open()
    expect_said(step, MAIN_PROMPT)
    for lines in step.announced:
        expect_said(step, " ".join(lines))


@NEEDS_WIDGET_ROLES
def test_one_on_the_main_menu_reaches_the_level_menu(page):
    page.open()
    step = press(page, "1", "the level menu")
    expect_said(step, LEVEL_PROMPT)


@NEEDS_WIDGET_ROLES
def test_a_level_one_game_solved_by_keys(page):
    page.open()
    press(page, "1", "the level menu")
    step = press(page, "1", "the board at level 1")
    expect_said(step, TRY)
    b = Board(1)
    grid = solve(*targets(page.page.screen(), b))
    keys = filling_keys(grid)
    for key in keys:
        step = press(page, key, f"the board after {page.keys + [key]}")
        if key.isdigit():
            expect(key in step.heard.split(), f"the digit {key} not said: {step}")
    expect_said(step, CONGRATULATION)
    step = press(page, "Esc", "the main menu after the game")
    expect_said(step, MAIN_PROMPT)


@NEEDS_WIDGET_ROLES
def test_the_abort_question_and_no(page):
    page.open()
    press(page, "1", "the level menu")
    press(page, "1", "the board at level 1")
    step = press(page, "Esc", "the abort question")
    expect_said(step, ABORT)
    press(page, "n", "the board again")


@NEEDS_WIDGET_ROLES
def test_the_instructions_paged_and_left(page):
    page.open()
    press(page, "2", "the first page of the instructions")
    press(page, "PgDn", "the second page")
    step = press(page, "Esc", "the main menu after the instructions")
    expect_said(step, MAIN_PROMPT)


@NEEDS_WIDGET_ROLES
def test_the_board_is_a_grid_of_named_cells(page):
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
    expect(value is not None and digit in value.split(), f"the first cell's name: {first}")
    # The cursor's cell is the one the screen reader follows: focused, or the grid's active
    # descendant, which the browsers expose as focused.
    expect("focused" in first["states"], f"the cursor's cell is not focused: {first}")


def test_the_sound_switch_by_tab_and_space(page):
    toggle_sound_by_space(page)


def test_nine_ends_with_the_notice_said_once(page):
    end_by_nine(page)
