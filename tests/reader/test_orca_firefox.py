"""The page in Firefox ESR with Orca, played by keys alone as a new player plays it: never one of
Orca's own commands, only the keys the screen asks for. After each key the canvas must show the
in-memory console's screen after the same keys (the game got the key), and Orca must have said
the program's words for it."""

import pytest

from harness.game import (ABORT, CONGRATULATION, LEVEL_PROMPT, MAIN_PROMPT, TRY, Board,
                          filling_keys, solve, targets)
from harness.waiting import expect
from reader_steps import (board_is_a_grid_of_named_cells, end_by_nine,
                          expect_said, page_in, press,
                          reader, toggle_sound_by_space)  # noqa: F401 (reader: a fixture)


@pytest.fixture(scope="module")
def page(reader, site, screens):
    with page_in("firefox", reader, site, screens) as opened:
        yield opened


def test_the_page_opens_on_the_main_menu(page):
    step = page.open()
    expect_said(step, MAIN_PROMPT)
    for lines in step.announced:
        expect_said(step, " ".join(lines))


def test_one_on_the_main_menu_reaches_the_level_menu(page):
    page.open()
    step = press(page, "1", "the level menu")
    expect_said(step, LEVEL_PROMPT)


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


def test_the_abort_question_and_no(page):
    page.open()
    press(page, "1", "the level menu")
    press(page, "1", "the board at level 1")
    step = press(page, "Esc", "the abort question")
    expect_said(step, ABORT)
    press(page, "n", "the board again")


def test_the_instructions_paged_and_left(page):
    page.open()
    press(page, "2", "the first page of the instructions")
    press(page, "PgDn", "the second page")
    step = press(page, "Esc", "the main menu after the instructions")
    expect_said(step, MAIN_PROMPT)


def test_the_board_is_a_grid_of_named_cells(page):
    board_is_a_grid_of_named_cells(page)


def test_the_sound_switch_by_tab_and_space(page):
    toggle_sound_by_space(page)


def test_nine_ends_with_the_notice_said_once(page):
    end_by_nine(page)
