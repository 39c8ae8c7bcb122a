"""Games in the window beside the same games in the terminal: the board, a game solved from the
targets read off the window's screenshots, F1's solution, the abort dialog with N and J, and the
terminal tests' whole game with its Alt+F keys. Both programs run with the wall clock frozen at
noon, so they seed the same puzzles and every cell compares, the numbers too."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from harness.clock import frozen_clock  # noqa: E402
from harness.game import (CONGRATULATION, MAIN_PROMPT, MAIN_ROW, Board, fill,  # noqa: E402
                          play_to_congratulation, quit_game, solve, start_game, targets)
from harness.tmux import Session  # noqa: E402
from harness.waiting import expect  # noqa: E402
from harness.window import WindowSession, Xvfb, both, run_window_test, same_screen  # noqa: E402


TRY = "Probeer een mogelijke oplossing te vinden"
ABORT = "Spel afbreken? (J/N)"


def esc_prompt(scr):
    return "ESCAPE" in scr.row(19)


def abort_row(scr):
    return next((r for r in range(1, 26) if ABORT in scr.row(r)), None)


def solve_on_screen(s, level):
    """Fills in digits that meet the targets the screen shows, up to the congratulation."""
    b = Board(level)
    fill(s, b, solve(*targets(s.screen(), b)), skip_last=True)
    return s.wait(esc_prompt, timeout=10, what="the Esc prompt")


def main(binary, table):
    clock = frozen_clock()
    with (Xvfb() as xvfb, WindowSession(binary, xvfb, table, env=clock) as w,
          Session(binary, env=clock) as t):
        same_screen(w, t, MAIN_ROW, MAIN_PROMPT, "title screen")

        # A game solved from the window's own screen.
        for s in (w, t):
            start_game(s, 2)
        same_screen(w, t, 24, TRY, "the board at level 2")
        scr = solve_on_screen(w, 2)
        expect(scr.row(24)[1:78] == CONGRATULATION, f"message bar: {scr.row(24)!r}")
        solve_on_screen(t, 2)
        same_screen(w, t, 19, "ESCAPE", "the congratulation")
        both(w, t, keys=("Escape",))
        same_screen(w, t, MAIN_ROW, MAIN_PROMPT, "title screen after a game")

        # F1: the solution, then the Esc prompt.
        for s in (w, t):
            start_game(s, 1)
        both(w, t, keys=("F1",))
        w.wait(esc_prompt, timeout=40, what="the Esc prompt after F1")
        t.wait(esc_prompt, timeout=40, what="the Esc prompt after F1")
        scr = same_screen(w, t, 19, "ESCAPE", "the solution of F1")
        expect("Dit is een mogelijke oplossing" in scr.row(24), f"message bar: {scr.row(24)!r}")
        both(w, t, keys=("Escape",))
        same_screen(w, t, MAIN_ROW, MAIN_PROMPT, "title screen after F1")

        # Esc asks; N goes back to the game, J abandons it.
        for s in (w, t):
            start_game(s, 3)
        both(w, t, keys=("Escape",))
        row = abort_row(w.wait(abort_row, what="the abort box"))
        same_screen(w, t, row, ABORT, "the abort box")
        both(w, t, text="n")
        w.wait(lambda scr: abort_row(scr) is None, what="the abort box gone after N")
        same_screen(w, t, 24, TRY, "the game after N")
        both(w, t, keys=("Escape",))
        same_screen(w, t, row, ABORT, "the abort box again")
        both(w, t, text="J")
        same_screen(w, t, MAIN_ROW, MAIN_PROMPT, "title screen after J")

        # The terminal tests' own whole game, in the window: Alt+F1, F4, F6 and F9 move the
        # cursor round the square as the arrows do.
        play_to_congratulation(w, 3)

        quit_game(w)
        expect(w.stderr() == b"", f"stderr: {w.stderr()!r}")


if __name__ == "__main__":
    run_window_test(main)
