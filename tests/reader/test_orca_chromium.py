"""The page in Chromium with Orca, played by keys alone: Chromium hands Orca the lines of an
announcement, and they must come whole, in their order and once."""

import pytest

from harness.game import LEVEL_PROMPT, game_console_screen
from harness.waiting import expect
from reader_steps import (board_is_a_grid_of_named_cells, end_by_nine,
                          expect_announcements_said,
                          expect_nothing_twice, expect_said, page_in,
                          reader, toggle_sound_by_space)  # noqa: F401 (reader: a fixture)


@pytest.fixture(scope="module")
def page(reader, site, screens):
    with page_in("chromium", reader, site, screens) as opened:
        yield opened


def test_the_end_notice_in_order_and_once(page):
    step = end_by_nine(page)
    expect_said(step, *(" ".join(lines) for lines in step.announced))


def test_the_level_menu_in_order_and_once(page):
    page.open()
    step = page.press("1")
    page.shows(game_console_screen("1"), "the level menu")
    expect(len(step.announced) == 1 and len(step.announced[0]) > 2,
           f"the level menu's announcement: {step.announced}")
    # Its first line is the program's prompt, then the entries as the page wrote them.
    expect(step.announced[0][0] == LEVEL_PROMPT, f"the first line: {step.announced[0]}")
    expect_announcements_said(step)
    expect_nothing_twice(step)


def test_the_sound_switch_by_tab_and_space(page):
    toggle_sound_by_space(page)


def test_the_board_is_a_grid_of_named_cells(page):
    board_is_a_grid_of_named_cells(page)
