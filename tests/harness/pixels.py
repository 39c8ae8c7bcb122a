"""Screenshots read back into cells: the window's (xwd) and any picture of the page, cut into
80 x 25 cells of 9 x 16 pixels; each cell's two colours and its ink are looked up in the
renderer's own picture of every code (printed by the sommen_pixel_table tool), so a cell reads
back as the character and colours the page holds."""

import json
import struct
import subprocess
import zlib

from harness.screen import BLANKS, COLUMNS, ROWS, Cell, Screen


class PixelTable:
    """The renderer's picture of every code, from the sommen_pixel_table tool."""

    def __init__(self, tool):
        data = json.loads(subprocess.run([tool], capture_output=True, check=True,
                                         timeout=30).stdout)
        self.cell_width, self.cell_height = data["cell_width"], data["cell_height"]
        self.width, self.height = data["width"], data["height"]
        self.cursor_lines = data["cursor_lines"]
        self.palette = [tuple(rgb) for rgb in data["palette"]]
        self.colour_of = {bytes(rgb): index for index, rgb in enumerate(self.palette)}
        # The ink of a cell, one byte (0 or 1) a pixel row by row, to the codes that draw it.
        self.codes_by_ink = {}
        self.char_of = {}
        self.ink_of = {}
        for glyph in data["glyphs"]:
            ink = "".join(glyph["rows"]).replace("#", "\1").replace(".", "\0").encode()
            self.codes_by_ink.setdefault(ink, []).append(glyph["code"])
            self.char_of[glyph["code"]] = chr(glyph["unicode"])
            self.ink_of[glyph["code"]] = ink
        self.blank = bytes(self.cell_width * self.cell_height)


def read_cell(table, pixels, cursor_allowed=True):
    """The readings of one cell's 144 palette indices; the cursor's lines as a second result."""
    colours = sorted(set(pixels))
    if 255 in colours or len(colours) > 2:
        return Cell("?", None, -1), False
    readings = []
    if len(colours) == 1:
        readings.append((" ", None, colours[0]))
    for ink_colour in colours:
        paper = [c for c in colours if c != ink_colour]
        if not paper:
            # All ink: a code whose every pixel is ink, in any background.
            ink = bytes([1]) * len(pixels)
            for code in table.codes_by_ink.get(ink, []):
                readings.append((table.char_of[code], ink_colour, None))
            continue
        translate = bytes(1 if i == ink_colour else 0 for i in range(256))
        for code in table.codes_by_ink.get(pixels.translate(translate), []):
            if table.ink_of[code] != table.blank:
                readings.append((table.char_of[code], ink_colour, paper[0]))
    if readings:
        first = readings[0]
        return Cell(first[0], first[1], first[2], others=tuple(readings[1:])), False
    # The underline cursor: the cell's two bottom lines in its foreground colour, over a glyph
    # that leaves those lines blank (a digit or a blank, where the game puts it).
    first_line = table.cursor_lines[0] * table.cell_width
    line, rest = pixels[first_line:], pixels[:first_line]
    if not cursor_allowed or len(set(line)) != 1:
        return Cell("?", None, -1), False
    ink_colour = line[0]
    papers = set(rest) - {ink_colour}
    if len(papers) != 1:
        return Cell("?", None, -1), False
    paper = papers.pop()
    cell, _ = read_cell(table, rest + bytes([paper]) * len(line), cursor_allowed=False)
    for ch, fg, bg in ((cell.ch, cell.fg, cell.bg),) + cell.others:
        if ch in BLANKS and bg == paper:
            return Cell(" ", ink_colour, paper), True
        if fg == ink_colour and bg == paper:
            return Cell(ch, ink_colour, paper), True
    return Cell("?", None, -1), False


class Screenshot:
    """The window's pixels, from xwd."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        header_size, _, _, depth, width, height = header[:6]
        byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
        colours = header[19]
        if bits_per_pixel != 32 or depth != 24:
            raise RuntimeError(f"xwd gave {bits_per_pixel} bits a pixel at depth {depth}")
        self.width, self.height, self.stride = width, height, bytes_per_line
        self.little_endian = byte_order == 0
        self.data = data[header_size + colours * 12:]

    def rgb_rows(self):
        """Every row as bytes of R, G, B."""
        rows = []
        for y in range(self.height):
            line = self.data[y * self.stride:(y + 1) * self.stride]
            rgb = bytearray(self.width * 3)
            if self.little_endian:
                rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            else:
                rgb[0::3], rgb[1::3], rgb[2::3] = line[1::4], line[2::4], line[3::4]
            rows.append(bytes(rgb))
        return rows

    def save_png(self, path):
        raw = b"".join(b"\0" + row for row in self.rgb_rows())

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def place_page(table, width, height):
    """The page's scale factor and top-left corner in a window of this size (centred)."""
    scale = max(1, min(width // table.width, height // table.height))
    return scale, (width - table.width * scale) // 2, (height - table.height * scale) // 2


def monitor_place(width, height):
    """The largest 4:3 rectangle in a window of this size, centred: x, y, width, height."""
    if width * 3 >= height * 4:
        w, h = (8 * height + 3) // 6, height
    else:
        w, h = width, (6 * width + 4) // 8
    return (width - w) // 2, (height - h) // 2, w, h


def page_image(table, shot):
    """The page's 720 x 400 pixels as palette indices (255: none), row by row, from a window
    that shows square pixels."""
    scale, left, top = place_page(table, shot.width, shot.height)
    rows = shot.rgb_rows()
    page_rows = []
    for y in range(table.height):
        line = rows[top + y * scale]
        page_rows.append(bytes(
            table.colour_of.get(line[(left + x * scale) * 3:(left + x * scale) * 3 + 3], 255)
            for x in range(table.width)))
    return page_rows


def read_screen(table, shot):
    page_rows = page_image(table, shot)
    cells, cursor = [], (1, 1, False)
    cw, ch = table.cell_width, table.cell_height
    for r in range(ROWS):
        row = []
        for c in range(COLUMNS):
            pixels = b"".join(page_rows[r * ch + y][c * cw:(c + 1) * cw] for y in range(ch))
            cell, has_cursor = read_cell(table, pixels)
            if has_cursor:
                cursor = (r + 1, c + 1, True)
            row.append(cell)
        cells.append(row)
    return Screen(cells, cursor)


# The 4:3 picture, which cannot be read back into cells: checked at sampled pixels instead.

def samples(table, image):
    """For every cell and every colour in it: the page pixel of that colour nearest the cell's
    middle whose eight neighbours have its colour too (there the 4:3 picture must show the colour
    exactly, whatever the mixing at edges). (x, y, colour) each."""
    cw, ch = table.cell_width, table.cell_height
    found = []
    for r in range(ROWS):
        for c in range(COLUMNS):
            best = {}
            for y in range(r * ch, (r + 1) * ch):
                for x in range(c * cw, (c + 1) * cw):
                    colour = image[y][x]
                    if colour == 255 or not (0 < x < table.width - 1 and 0 < y < table.height - 1):
                        continue
                    if any(image[y + dy][x + dx] != colour
                           for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                        continue
                    d = (x - c * cw - (cw - 1) / 2) ** 2 + (y - r * ch - (ch - 1) / 2) ** 2
                    if colour not in best or d < best[colour][0]:
                        best[colour] = (d, x, y)
            found.extend((x, y, colour) for colour, (_, x, y) in best.items())
    return found


def extent(pixel_rows, width, height, is_dark):
    """The first and last column and row that hold anything but black."""
    left, right, top, bottom = width, -1, height, -1
    for y in range(height):
        row = pixel_rows[y]
        xs = [x for x in range(width) if not is_dark(row, x)]
        if xs:
            left, right = min(left, xs[0]), max(right, xs[-1])
            top, bottom = min(top, y), y
    return left, right, top, bottom


def page_problems(table, shot, reference, points):
    """What is wrong with the window's picture against the page in square pixels."""
    x0, y0, w, h = monitor_place(shot.width, shot.height)
    rows = shot.rgb_rows()
    problems = []
    for x, y, colour in points:
        ox = x0 + int((x + 0.5) * w / table.width)
        oy = y0 + int((y + 0.5) * h / table.height)
        got = tuple(rows[oy][ox * 3:ox * 3 + 3])
        if got != table.palette[colour]:
            problems.append(f"cell {y // table.cell_height + 1},{x // table.cell_width + 1}: "
                            f"page pixel {x},{y} at {ox},{oy} is {got}, not "
                            f"{table.palette[colour]}")
    if problems:
        return problems
    # The rectangle itself: the first and last pixels that are not black, on the page and in the
    # window, give the page's position and size; its shape follows.
    black = table.palette[0]
    pl, pr, pt, pb = extent(reference, table.width, table.height, lambda row, x: row[x] == 0)
    wl, wr, wt, wb = extent(rows, shot.width, shot.height,
                            lambda row, x: tuple(row[x * 3:x * 3 + 3]) == black)
    width = (wr + 1 - wl) * table.width / (pr + 1 - pl)
    height = (wb + 1 - wt) * table.height / (pb + 1 - pt)
    left = wl - pl * width / table.width
    top = wt - pt * height / table.height
    for name, got, want in (("left", left, x0), ("top", top, y0), ("width", width, w),
                            ("height", height, h)):
        if abs(got - want) > 1.5:
            problems.append(f"the page's {name} is {got:.1f}, not {want}")
    if abs(width / height - 4 / 3) * height > 1.5:
        problems.append(f"the page is {width:.1f} x {height:.1f}, not 4:3 within a pixel")
    return problems
