"""Whole games in a real terminal: main menu, level menu, board, digits read off the targets,
the congratulation, the Esc prompt and back to the main menu, each screen the in-memory
console's after the same keys. The puzzles are random (seeded from the time of day), so there
the numbers of the puzzle are left out of the comparison."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.game import MAIN_PROMPT, play_to_congratulation, quit_game  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.waiting import expect, run_test  # noqa: E402


def main(binary):
    with Session(binary) as s:
        play_to_congratulation(s, 1)
        play_to_congratulation(s, 2)
        s.wait_row(20, MAIN_PROMPT)
        quit_game(s)


if __name__ == "__main__":
    run_test(main)
