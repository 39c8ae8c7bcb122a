"""The title screen and main menu in a real terminal: every row, characters and colours, as the
in-memory console draws it; refused keys, quitting."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.screen import console_screen, wait_console_screen  # noqa: E402
from harness.tmux import Session  # noqa: E402
from harness.waiting import expect, run_test  # noqa: E402


def main(binary):
    for term in ("tmux-256color", "screen"):
        with Session(binary, term=term) as s:
            # Every row, characters and colours: frame, block letters, credit line, menu.
            scr = wait_console_screen(s, console_screen(), f"the title screen under {term}")
            expect(not scr.cursor[2], f"cursor visible under {term}")
            before = scr.text()
            s.type("x")
            s.key("F5", "Up", "Enter")
            s.type("3")
            scr = s.screen()
            expect(scr.text() == before, "a refused key changed the screen")
            s.type("9")
            status = s.wait_exit()
            expect(status == 0, f"exit status {status} under {term}")


if __name__ == "__main__":
    run_test(main)
