"""Whole games in a real terminal: main menu, level menu, board, digits read off the targets,
the congratulation, the Esc prompt and back to the main menu, each screen the in-memory
console's after the same keys, every cell: the program's wall clock stands still at noon, as
the console's time of day does, so both seed the same puzzles."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.clock import frozen_clock  # noqa: E402
from harness.game import MAIN_PROMPT, MAIN_ROW, play_to_congratulation, quit_game  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.waiting import run_test  # noqa: E402


def main(binary):
    with Session(binary, env=frozen_clock()) as s:
        keys = play_to_congratulation(s, 1)
        # The second game in the same session: the console replays the first one too.
        play_to_congratulation(s, 2, keys)
        s.wait_row(MAIN_ROW, MAIN_PROMPT)
        quit_game(s)


if __name__ == "__main__":
    run_test(main)
