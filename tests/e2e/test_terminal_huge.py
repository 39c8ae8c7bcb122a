"""Terminals of absurd sizes (32768 columns or rows) are refused at start and survived later."""

from harness.game import MAIN_PROMPT
from harness.pty import PtyTerminal
from harness.waiting import expect

PAGER_TEXT = "INSTRUKTIES"
# Far more than the game needs, far less than the screens of a 32768 x 32768 terminal.
MEMORY_LIMIT = 1 << 30
RESIDENT_LIMIT_KIB = 200 * 1024  # ncurses' screens at 1000 x 1000 take about 90 MB
HUGE_SIZES = [(32768, 32768), (32768, 25), (80, 32768), (10000, 10000), (1001, 1001),
              (65535, 65535)]


def test_refused_at_start(binary):
    for columns, rows in HUGE_SIZES:
        with PtyTerminal(binary, columns, rows, memory_limit=MEMORY_LIMIT) as game:
            status = game.wait_exit(10)
            expect(status == 1, f"started at {columns} x {rows}: status {status}")
            out = game.output()
            expect(out.startswith(b"sommen-raster: ") and out.count(b"\n") == 1,
                   f"started at {columns} x {rows}: wrote {out[:200]!r}")


def test_resized_later(binary):
    with PtyTerminal(binary, memory_limit=MEMORY_LIMIT) as game:
        game.wait_for(MAIN_PROMPT, 10)
        for columns, rows in HUGE_SIZES:
            since = game.mark()
            game.resize(columns, rows)
            game.wait_for(MAIN_PROMPT, 10, since)  # drawn again, within a bounded area
            expect(not game.exited(), f"the program ended at {columns} x {rows}")
            resident = game.memory_kib("VmHWM")
            expect(resident < RESIDENT_LIMIT_KIB, f"{resident} KiB at {columns} x {rows}")
        since = game.mark()
        game.resize(80, 25)
        game.wait_for(MAIN_PROMPT, 10, since)
        since = game.mark()
        game.send("2")
        game.wait_for(PAGER_TEXT, 10, since)  # it plays on
        since = game.mark()
        game.send("\x1b")
        game.wait_for(MAIN_PROMPT, 10, since)
        game.send("9")
        expect(game.wait_exit(10) == 0, "the program did not end on 9")
