#!/usr/bin/env python3
"""Draws the game's icon, a small sum square in the PC text palette's colours, as SVG and as
PNGs of the sizes desktops use. Usage: make_icon.py FOLDER SIZE...  writes FOLDER/sommen-raster.svg
and FOLDER/SIZExSIZE/sommen-raster.png for every SIZE.

make_icon.py --web FOLDER writes the web page's icons: icon.svg, icon-192.png, icon-512.png,
icon-maskable-512.png (the icon shrunk into the circle that every mask keeps),
apple-touch-icon.png (180 px) and favicon.ico (16, 32 and 48 px).

make_icon.py --windows FILE writes the Windows program's and installer's icon: a .ico of the
sizes Windows shows (16 to 256 px)."""

import os
import struct
import sys
import zlib

GRID = 64  # the icon is drawn on a 64 x 64 grid of units

BLACK = (0, 0, 0)
LIGHT_GREY = (170, 170, 170)
LIGHT_GREEN = (85, 255, 85)
BRIGHT_WHITE = (255, 255, 255)

# Digits of 3 x 5 blocks, like a text screen's.
GLYPHS = {
    "1": ("010", "110", "010", "010", "111"), "2": ("111", "001", "111", "100", "111"),
    "3": ("111", "001", "111", "001", "111"), "4": ("101", "101", "111", "001", "001"),
    "5": ("111", "100", "111", "001", "111"), "6": ("111", "100", "111", "101", "111"),
    "7": ("111", "001", "001", "001", "001"), "9": ("111", "101", "111", "001", "111"),
}
# Eight digits typed, each row, column and the diagonal aiming at 15; the ninth cell waits under
# the cursor.
SQUARE = ("276", "951", "43 ")
TARGET = "15"
CELL = 13        # a cell and the line after it
FRAME = 2        # the border's width
SQUARE_SIZE = FRAME * 2 + CELL * 3 - 1
MARGIN = 2       # black round the whole
STRIP = GRID - 2 * MARGIN - SQUARE_SIZE  # the grey strip for the targets, right of and below


def digit_blocks(digit, left, top, block):
    """The filled blocks of one digit as rectangles (x, y, width, height)."""
    for row, line in enumerate(GLYPHS[digit]):
        for column, bit in enumerate(line):
            if bit == "1":
                yield (left + column * block, top + row * block, block, block)


def text_blocks(text, centre_x, top):
    """A number of small digits centred on centre_x, one unit a block, a unit apart."""
    width = 4 * len(text) - 1
    for i, digit in enumerate(text):
        yield from digit_blocks(digit, centre_x - width // 2 + 4 * i, top, 1)


def shapes():
    """The icon as rectangles (x, y, width, height, colour), drawn in order."""
    left = top = MARGIN
    inside = left + FRAME
    yield (0, 0, GRID, GRID, BLACK)
    yield (left + SQUARE_SIZE, top, STRIP, SQUARE_SIZE + STRIP, LIGHT_GREY)
    yield (left, top + SQUARE_SIZE, SQUARE_SIZE, STRIP, LIGHT_GREY)
    # The light green frame: a double-width border, single lines between the cells.
    for x, y, w, h in ((left, top, SQUARE_SIZE, FRAME), (left, top, FRAME, SQUARE_SIZE),
                       (left, top + SQUARE_SIZE - FRAME, SQUARE_SIZE, FRAME),
                       (left + SQUARE_SIZE - FRAME, top, FRAME, SQUARE_SIZE)):
        yield (x, y, w, h, LIGHT_GREEN)
    for i in (1, 2):
        line = inside + CELL * i - 1
        yield (line, inside, 1, SQUARE_SIZE - 2 * FRAME, LIGHT_GREEN)
        yield (inside, line, SQUARE_SIZE - 2 * FRAME, 1, LIGHT_GREEN)
    for r, row in enumerate(SQUARE):
        for c, digit in enumerate(row):
            x, y = inside + CELL * c, inside + CELL * r
            if digit == " ":
                yield (x + 3, y + 10, 6, 2, BRIGHT_WHITE)  # the text cursor's underline
            else:
                for block in digit_blocks(digit, x + 3, y + 1, 2):
                    yield (*block, BRIGHT_WHITE)
    strip_centre = left + SQUARE_SIZE + STRIP // 2
    for i in range(3):
        for block in text_blocks(TARGET, strip_centre, inside + CELL * i + 4):
            yield (*block, BLACK)
        for block in text_blocks(TARGET, inside + CELL * i + 6, top + SQUARE_SIZE + 5):
            yield (*block, BLACK)
    for block in text_blocks(TARGET, strip_centre, top + SQUARE_SIZE + 5):
        yield (*block, BLACK)


def svg():
    def number(value):
        return f"{value:g}"
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" '
             f'viewBox="0 0 {GRID} {GRID}">', "<title>Sommen-raster</title>"]
    for x, y, w, h, colour in shapes():
        lines.append(f'<rect x="{number(x)}" y="{number(y)}" width="{number(w)}" '
                     f'height="{number(h)}" fill="#{bytes(colour).hex()}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def overlap(start, length, pixel, scale):
    """How much of one pixel's width (0 to 1) lies inside [start, start + length) units."""
    low, high = pixel / scale, (pixel + 1) / scale
    return max(0.0, min(high, start + length) - max(low, start)) * scale


def pixels(size):
    """The icon as rows of RGB at size x size, each pixel covered by the shapes in proportion."""
    scale = size / GRID
    image = [[(0.0, 0.0, 0.0)] * size for _ in range(size)]
    for x, y, w, h, colour in shapes():
        for py in range(int(y * scale), min(size, int((y + h) * scale) + 1)):
            cover_y = overlap(y, h, py, scale)
            for px in range(int(x * scale), min(size, int((x + w) * scale) + 1)):
                cover = cover_y * overlap(x, w, px, scale)
                if cover > 0:
                    old = image[py][px]
                    image[py][px] = tuple(o + (c - o) * cover for o, c in zip(old, colour))
    return image


def padded(size, share):
    """The icon drawn at `share` of size x size, centred on black: every launcher's mask keeps
    the circle of 40 % of the size round the centre, and the drawing's corners lie inside it."""
    inner = round(size * share)
    offset = (size - inner) // 2
    image = [[BLACK] * size for _ in range(size)]
    for y, row in enumerate(pixels(inner)):
        image[offset + y][offset:offset + inner] = row
    return image


MASKABLE_SHARE = 0.6  # the drawing (60 of 64 units) then reaches 0.398 of the size from the centre


def ico(images):
    """A .ico holding PNGs (every current browser reads those), smallest first."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image),
                               offset + len(data))
        data += image
    return header + entries + data


def write_web(folder):
    os.makedirs(folder, exist_ok=True)
    files = {"icon.svg": svg().encode(),
             "icon-192.png": png(pixels(192)), "icon-512.png": png(pixels(512)),
             "icon-maskable-512.png": png(padded(512, MASKABLE_SHARE)),
             "apple-touch-icon.png": png(pixels(180)),
             "favicon.ico": ico([(s, png(pixels(s))) for s in (16, 32, 48)])}
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


WINDOWS_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def write_windows(path):
    with open(path, "wb") as out:
        out.write(ico([(s, png(pixels(s))) for s in WINDOWS_SIZES]))


def png(image):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    size = len(image)
    raw = b"".join(b"\0" + bytes(round(v) for p in row for v in p) for row in image)
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if sys.argv[1] == "--web":
        write_web(sys.argv[2])
        return
    if sys.argv[1] == "--windows":
        write_windows(sys.argv[2])
        return
    folder, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "sommen-raster.svg"), "w", encoding="utf-8") as out:
        out.write(svg())
    for size in sizes:
        os.makedirs(os.path.join(folder, f"{size}x{size}"), exist_ok=True)
        with open(os.path.join(folder, f"{size}x{size}", "sommen-raster.png"), "wb") as out:
            out.write(png(pixels(size)))


if __name__ == "__main__":
    main()
