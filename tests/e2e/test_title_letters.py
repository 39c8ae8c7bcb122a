"""The title's block letters read as SOMMEN-RASTER: the title block, taken from the screen as
the terminal shows it, drawn as solid cells of the window's size (9 x 16 pixels, black on
white) and read by an OCR engine, a rough stand-in for a reader's eye. An M whose middle is a
bar, or an N without its diagonal, reads as an H."""

import os
import shutil
import subprocess
import tempfile

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.tmux import Session
from harness.waiting import expect

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CELL_WIDTH, CELL_HEIGHT = 9, 16
MARGIN = 2  # blank cells around the block, as the frame's interior gives it


def solid_cells_picture(rows, path):
    """A greyscale PGM: each "▓" a black cell, everything else white."""
    columns = max(len(row) for row in rows) + 2 * MARGIN
    width, height = columns * CELL_WIDTH, (len(rows) + 2 * MARGIN) * CELL_HEIGHT
    pixels = bytearray(b"\xff" * (width * height))
    for r, row in enumerate(rows):
        for c, glyph in enumerate(row):
            if glyph != "▓":
                continue
            for y in range((r + MARGIN) * CELL_HEIGHT, (r + MARGIN + 1) * CELL_HEIGHT):
                start = y * width + (c + MARGIN) * CELL_WIDTH
                pixels[start:start + CELL_WIDTH] = bytes(CELL_WIDTH)
    with open(path, "wb") as picture:
        picture.write(b"P5 %d %d 255\n" % (width, height) + bytes(pixels))


def readme_title_rows():
    """Rows 5 to 9 of the README's picture of the title screen."""
    with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as readme:
        lines = readme.read().splitlines()
    start = lines.index("The title screen, with the main menu:")
    fence = next(i for i in range(start, len(lines)) if lines[i].startswith("```"))
    return lines[fence + 5:fence + 10]


def test_title_letters(binary):
    expect(shutil.which("tesseract") is not None, "tesseract (tesseract-ocr) is not installed")
    with Session(binary) as session:
        screen = session.wait_row(MAIN_ROW, MAIN_PROMPT)
        rows = [screen.row(r)[6:73] for r in range(5, 10)]
        shown = [screen.row(r)[:79] for r in range(5, 10)]
    expect(readme_title_rows() == shown,
           "the README's title screen differs from the game's:\n" + "\n".join(shown))
    with tempfile.TemporaryDirectory(prefix="sommen-ocr-") as work:
        picture = os.path.join(work, "title.pgm")
        solid_cells_picture(rows, picture)
        read = subprocess.run(["tesseract", picture, "-", "--psm", "7"], capture_output=True,
                              text=True, timeout=60)
    expect(read.returncode == 0, f"tesseract failed: {read.stderr}")
    # A hyphen of one cell is too small for the engine: the letters are what counts.
    letters = "".join(ch for ch in read.stdout if ch.isalpha())
    expect(letters == "SOMMENRASTER",
           f"the title reads {read.stdout.strip()!r}:\n" + "\n".join(rows))
