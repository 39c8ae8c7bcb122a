"""A terminal too small for the page shows a notice; larger, the page stands in the middle."""

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.tmux import Session
from harness.waiting import expect

STORM_SIZES = [(60, 20), (120, 40), (80, 24), (79, 25), (100, 30), (20, 5), (81, 26), (80, 25)]
STORM_LENGTH = 300


def page_rows(scr, top, left):
    return [scr.row(top + r)[left:left + 80] for r in range(1, 26)]


def notice(width, height):
    return f"Het venster is te klein: nodig 80 x 25, nu {width} x {height}"


def test_resizes(binary):
    with Session(binary) as s:
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        title = s.screen()
        expected = page_rows(title, 0, 0)

        s.resize(60, 20)
        s.wait(lambda scr: notice(60, 20) in scr.text(), 5, "the notice at 60 x 20")
        # Keys typed behind the notice would act on a game the player cannot see: they are
        # dropped, and the game is where it was once there is room again.
        s.type("2118")
        s.key("Escape")
        s.type("j9")
        s.resize(79, 25)
        s.wait(lambda scr: notice(79, 25) in scr.text(), 5, "the notice at 79 x 25")
        s.type("1")
        s.resize(80, 25)
        s.wait(lambda scr: page_rows(scr, 0, 0) == expected, 5, "the title screen, untouched")
        expect(not s.dead(), "a key behind the notice ended the program")
        s.type("2")
        s.wait(lambda scr: "INSTRUKTIES" in scr.row(3), 5, "the instructions, once in sight")
        s.key("Escape")
        s.wait(lambda scr: page_rows(scr, 0, 0) == expected, 5, "the title screen again")

        # Large enough again: the whole page, nothing lost, in the middle of the terminal.
        s.resize(100, 30)
        scr = s.wait(lambda scr: MAIN_PROMPT in scr.row(MAIN_ROW + 2), 5, "the page at 100 x 30")
        expect(page_rows(scr, 2, 10) == expected, f"the page at 100 x 30 is not whole:\n{scr}")
        for r, c in ((1, 1), (2, 10), (30, 100), (3, 91), (28, 50)):
            cell = scr.cell(r, c)
            expect(cell.ch == " " and cell.bg in (0, None),
                   f"outside the page ({r}, {c}) is {cell}, not black")
        expect(scr.cell(3, 11).ch == "░" and scr.cell(3, 11).bg == 1,
               f"the page's first cell is {scr.cell(3, 11)}")

        # A storm of resizes: the program keeps up and ends with the page intact.
        for k in range(STORM_LENGTH):
            width, height = STORM_SIZES[k % len(STORM_SIZES)]
            s.resize(width, height)
        # And faster still: hundreds of resizes in one tmux command line.
        burst = []
        for k in range(STORM_LENGTH):
            width, height = STORM_SIZES[(k * 3) % len(STORM_SIZES)]
            burst += ["resize-window", "-t", "e2e", "-x", str(width), "-y", str(height), ";"]
        s.tmux(*burst[:-1])
        s.resize(80, 25)
        scr = s.wait(lambda scr: page_rows(scr, 0, 0) == expected, 10, "the page after the storm")
        expect(not s.dead(), "the program died in the storm")
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"exit status {status} after the storm")


def test_small_from_the_start(binary):
    # No resize has happened yet: the notice must come up all the same.
    with Session(binary, width=60, height=20) as s:
        s.wait(lambda scr: notice(60, 20) in scr.text(), 5, "the notice in a terminal small from the start")
        s.resize(80, 25)
        s.wait(lambda scr: MAIN_PROMPT in scr.row(MAIN_ROW), 5,
               "the title screen once there is room")
        s.type("9")
        expect(s.wait_exit() == 0, "exit status after starting small")
