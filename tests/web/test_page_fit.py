"""The page's screen in any viewport: the largest 4:3 rectangle of its room at 1366 x 768 (also
at device pixel ratios of 1.25 and 1.5), on phones (390 x 844, 844 x 390) and a tablet
(820 x 1180) with the key buttons below or beside it; its canvas the page's pixels a whole
number of times; square pixels by the URL and remembered, on whole device pixels at ratios of 1,
1.25, 1.5, 2 and 3; zoom never makes the game smaller; the key buttons at least 44 x 44 and only
those the screen reads; a game started and solved by taps alone on a phone; and in the
instructions, a one-finger swipe turns the page, a pinch does not."""

import base64
import struct
import zlib

from harness.browser import Page
from harness.game import (ABORT, CONGRATULATION, LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW, MESSAGE_ROW,
                          TRY, Board, solve, targets)
from harness.waiting import expect, wait_for

SMALLEST_KEY = 44
ALL_KEYS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "ArrowUp", "ArrowDown",
            "ArrowLeft", "ArrowRight", "F1", "Escape", "j", "n", "PageUp", "PageDown"]
DIGITS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0"]
ARROWS = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]


def emulate(page, width, height, ratio=1, touch=False):
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
              deviceScaleFactor=ratio, mobile=touch)
    page.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=1)


def screen_box(page):
    return page.evaluate("(() => { const c = document.getElementById('scherm'); "
                         "const r = c.getBoundingClientRect(); return {x: r.left, y: r.top, "
                         "w: r.width, h: r.height, cw: c.width, ch: c.height, "
                         "vw: document.documentElement.clientWidth, vh: document.documentElement.clientHeight, "
                         "ratio: devicePixelRatio}; })()")


def visible_keys(page):
    """The buttons that show: key name to (x, y, width, height) in CSS pixels."""
    found = page.evaluate("""[...document.querySelectorAll('#knoppen button')]
        .filter(b => b.dataset.key && !b.hidden && b.offsetWidth > 0)
        .map(b => { const r = b.getBoundingClientRect();
                    return [b.dataset.key, r.left, r.top, r.width, r.height, b.textContent]; })""")
    return {k: (x, y, w, h, text) for k, x, y, w, h, text in found}


def check_monitor_box(page, what, room=None):
    """The 4:3 rectangle: its shape within a pixel, inside the viewport (or `room`), as large
    as fits there, centred; the canvas the page's pixels a whole number of times, at least as
    many as the screen shows (the browser only scales down)."""
    box = screen_box(page)
    ratio = box["ratio"]
    rx, ry, rw, rh = room or (0, 0, box["vw"], box["vh"])
    expect(abs(box["w"] * 3 - box["h"] * 4) * ratio <= 4,
           f"{what}: {box['w']} x {box['h']} is not 4:3 within a pixel")
    expect(box["x"] >= rx - 0.5 and box["y"] >= ry - 0.5 and box["x"] + box["w"] <= rx + rw + 0.5
           and box["y"] + box["h"] <= ry + rh + 0.5, f"{what}: {box} outside {room}")
    expect(min(abs(box["w"] - rw), abs(box["h"] - rh)) * ratio <= 1,
           f"{what}: {box['w']} x {box['h']} is not the largest 4:3 in {rw} x {rh}")
    expect(abs((box["x"] - rx) - (rx + rw - box["x"] - box["w"])) <= 1 and
           abs((box["y"] - ry) - (ry + rh - box["y"] - box["h"])) <= 1, f"{what}: not centred")
    k = box["cw"] // 720
    expect(box["cw"] == 720 * k and box["ch"] == 400 * k, f"{what}: canvas {box['cw']}")
    expect(box["cw"] >= box["w"] * ratio - 0.5 and box["ch"] >= box["h"] * ratio - 0.5,
           f"{what}: the canvas ({box['cw']} x {box['ch']}) is scaled up")
    style = page.evaluate("getComputedStyle(document.getElementById('scherm')).imageRendering")
    expect(style == "auto", f"{what}: image-rendering {style}, not smooth")
    return box


def png_rows(data):
    """The rows of an 8-bit RGB or RGBA PNG (as Chromium writes them) as bytes of R, G, B."""
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
    at, idat, width = 8, b"", 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            expect(depth == 8 and colour in (2, 6), f"PNG of depth {depth}, colour {colour}")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        previous = line
        rgb = bytearray(width * 3)
        for k in range(3):
            rgb[k::3] = line[k::channels]
        rows.append(bytes(rgb))
    return rows


def check_cells_sampled(page, what):
    """Every cell's colours, sampled on the screen where the page is of one colour around the
    sample, are the canvas's own: the smooth scaling mixes only at edges."""
    box = screen_box(page)
    ratio = box["ratio"]
    rgba = page.canvas_rgba()
    image = [[rgba[(y * 720 + x) * 4:(y * 720 + x) * 4 + 3] for x in range(720)]
             for y in range(400)]
    shot = page.call("Page.captureScreenshot", format="png", clip={
        "x": box["x"], "y": box["y"], "width": box["w"], "height": box["h"], "scale": 1})
    rows = png_rows(base64.b64decode(shot["data"]))
    height, width = len(rows), len(rows[0]) // 3
    expect(abs(width - box["w"] * ratio) <= 1 and abs(height - box["h"] * ratio) <= 1,
           f"{what}: the screenshot is {width} x {height}")
    wrong = []
    for r in range(25):
        for c in range(80):
            best = {}
            for y in range(r * 16, r * 16 + 16):
                for x in range(c * 9, c * 9 + 9):
                    if not (0 < x < 719 and 0 < y < 399):
                        continue
                    colour = image[y][x]
                    if any(image[y + dy][x + dx] != colour for dy in (-1, 0, 1)
                           for dx in (-1, 0, 1)):
                        continue
                    d = (x - c * 9 - 4) ** 2 + (y - r * 16 - 7.5) ** 2
                    if colour not in best or d < best[colour][0]:
                        best[colour] = (d, x, y)
            for colour, (_, x, y) in best.items():
                sx, sy = int((x + 0.5) * width / 720), int((y + 0.5) * height / 400)
                got = rows[sy][sx * 3:sx * 3 + 3]
                if got != colour:
                    wrong.append(f"cell {r + 1},{c + 1}: {tuple(got)} at {sx},{sy}, "
                                 f"not {tuple(colour)}")
    expect(not wrong, f"{what}: {len(wrong)} samples wrong:\n" + "\n".join(wrong[:10]))


def check_keys_large(page, what):
    keys = visible_keys(page)
    expect(keys, f"{what}: no key buttons")
    for key, (x, y, w, h, _) in keys.items():
        expect(w >= SMALLEST_KEY and h >= SMALLEST_KEY, f"{what}: {key} is {w} x {h}")
        expect(x >= 0 and y >= 0 and
               x + w <= page.evaluate("document.documentElement.clientWidth") + 0.5 and
               y + h <= page.evaluate("document.documentElement.clientHeight") + 0.5,
               f"{what}: {key} off the page")
    return keys


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def check_sizes(page):
    # A laptop, without a touch screen: no buttons, the screen as large as the window allows.
    for ratio in (1, 1.25, 1.5):
        emulate(page, 1366, 768, ratio)
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        box = check_monitor_box(page, f"1366 x 768 at {ratio}")
        expect(abs(box["w"] - 1024) <= 1 and abs(box["h"] - 768) <= 1, f"1366 x 768: {box}")
        expect(not visible_keys(page), "buttons on a laptop without a touch screen")
        if ratio != 1.25:
            check_cells_sampled(page, f"the main menu at 1366 x 768 at {ratio}")
    # Phones and a tablet: the buttons, at least 44 x 44, never over the screen.
    for width, height in ((390, 844), (844, 390), (820, 1180)):
        emulate(page, width, height, 3 if width < 500 or height < 500 else 2, touch=True)
        page.open()
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        what = f"{width} x {height}"
        box = screen_box(page)
        keys = check_keys_large(page, what)
        screen = (box["x"], box["y"], box["w"], box["h"])
        for key, (x, y, w, h, _) in keys.items():
            expect(not overlaps(screen, (x, y, w, h)), f"{what}: {key} over the screen")
        for switch in ("toetsen", "geluid"):
            at = page.evaluate(f"(() => {{ const e = document.getElementById('{switch}'); "
                               "if (!e) return null; const r = e.getBoundingClientRect(); "
                               "return [r.left, r.top, r.width, r.height]; })()")
            expect(at is None or not overlaps(screen, at), f"{what}: {switch} over the screen")
        if width < height:
            # Upright: the full width, the keys below.
            check_monitor_box(page, what, (0, 0, width, box["h"]))
            expect(abs(box["w"] - width) <= 1, f"{what}: the screen is {box['w']} wide")
            expect(all(y >= box["y"] + box["h"] for _, y, _, _, _ in keys.values()),
                   f"{what}: keys beside the screen")
        else:
            # Lying: the full height, the keys beside.
            expect(abs(box["h"] - height) <= 1, f"{what}: the screen is {box['h']} high")
            expect(all(x + w <= box["x"] or x >= box["x"] + box["w"]
                       for x, _, w, _, _ in keys.values()), f"{what}: keys above or below")
    # The mouse user's switch shows the buttons on a laptop too.
    emulate(page, 1366, 768)
    page.open()
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    page.evaluate("document.getElementById('toetsen').click()")
    wait_for("the buttons after the switch", lambda: visible_keys(page))
    check_keys_large(page, "switched on")
    page.evaluate("document.getElementById('toetsen').click()")
    wait_for("no buttons after the switch", lambda: not visible_keys(page))
    # The choice is remembered: forgotten again, the pointer decides once more.
    page.open()
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    expect(not visible_keys(page), "the switch's choice forgotten")
    page.evaluate("localStorage.removeItem('sommen-raster-toetsen')")


def check_square(page):
    """?pixels=vierkant: whole device pixels for every page pixel; remembered; ?pixels=4:3."""
    for ratio in (1, 1.25, 1.5, 2, 3):
        emulate(page, 1366, 768, ratio)
        page.open("?pixels=vierkant" if ratio == 1 else "")
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        box = screen_box(page)
        device_w, device_h = box["w"] * ratio, box["h"] * ratio
        scale = round(device_w / 720)
        expect(scale >= 1 and abs(device_w - 720 * scale) <= ratio / 64 and
               abs(device_h - 400 * scale) <= ratio / 64,
               f"square at {ratio}: {device_w} x {device_h} device pixels")
        # Layout keeps 64ths of a CSS pixel: within one of those of a device pixel.
        expect(abs(box["x"] * ratio - round(box["x"] * ratio)) <= ratio / 64 and
               abs(box["y"] * ratio - round(box["y"] * ratio)) <= ratio / 64,
               f"square at {ratio}: not on a device pixel: {box}")
        # As large as fits in device pixels.
        expect(720 * (scale + 1) > 1366 * ratio or 400 * (scale + 1) > 768 * ratio,
               f"square at {ratio}: {scale} times, more fits")
        style = page.evaluate("getComputedStyle(document.getElementById('scherm')).imageRendering")
        expect(style == "pixelated", f"square: image-rendering {style}")
        # The canvas read back cell by cell, as in square pixels it is drawn.
        expect(box["cw"] == 720 * scale, f"square at {ratio}: canvas {box['cw']}")
    page.open("?pixels=4:3")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    check_monitor_box(page, "back to 4:3")
    page.open()
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    check_monitor_box(page, "4:3 remembered")


def check_zoom(page):
    """Browser zoom is a larger device pixel ratio in a smaller window of CSS pixels: the
    game's size in device pixels never shrinks."""
    for square in (False, True):
        page.open("?pixels=vierkant" if square else "?pixels=4:3")
        sizes = []
        for zoom in (1, 1.25, 1.5, 2):
            emulate(page, round(1366 / zoom), round(768 / zoom), zoom)
            page.evaluate("window.sommenFit.fit()")
            box = screen_box(page)
            sizes.append(box["w"] * box["ratio"])
        expect(all(b >= a - 2 for a, b in zip(sizes, sizes[1:])),
               f"zoom makes the game smaller ({'square' if square else '4:3'}): {sizes}")
    page.open("?pixels=4:3")


def tap_cell(page, row, column):
    box = screen_box(page)
    page.tap(box["x"] + (column - 0.5) * box["w"] / 80, box["y"] + (row - 0.5) * box["h"] / 25)


def tap_key(page, key):
    keys = visible_keys(page)
    expect(key in keys, f"no button {key} shows; these do: {sorted(keys)}")
    x, y, w, h, _ = keys[key]
    page.tap(x + w / 2, y + h / 2)


def shown_keys(page, want, what):
    wait_for(f"the buttons of {what}", lambda: sorted(visible_keys(page)) == sorted(want),
             timeout=5)


def check_taps(page):
    """On a phone, by taps alone: the menu line, the level, each cell and its digit button, the
    button that answers the Esc prompt; the buttons each screen shows, with their names; the
    instructions turned by a tap and by a swipe, never by a pinch."""
    emulate(page, 390, 844, 3, touch=True)
    page.open()
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    shown_keys(page, ["1", "2", "9"], "the main menu")
    tap_cell(page, 15, 35)  # "1. Sommen-raster spelen"
    page.wait_row(21, LEVEL_PROMPT)
    shown_keys(page, ["1", "2", "3", "4", "5", "6", "7", "8", "Escape"], "the level menu")
    tap_cell(page, 13, 38)  # "2. Niveau 2"
    b = Board(2)
    page.wait_row(MESSAGE_ROW, TRY)
    shown_keys(page, DIGITS + ARROWS + ["F1", "Escape"], "the square")
    names = {k: v[4] for k, v in visible_keys(page).items()}
    expect(names["F1"] == "Oplossing (F1)" and names["Escape"] == "Afbreken (Esc)",
           f"the square's worded buttons: {names}")
    # The abort box and its answers by button.
    tap_key(page, "Escape")
    wait_for("the abort box", lambda: any(ABORT in r
                                          for r in page.screen().rows))
    shown_keys(page, ["j", "n"], "the abort box")
    names = {k: v[4] for k, v in visible_keys(page).items()}
    expect(names == {"j": "Ja (J)", "n": "Nee (N)"}, f"the abort box's buttons: {names}")
    tap_key(page, "n")
    shown_keys(page, DIGITS + ARROWS + ["F1", "Escape"], "the square again")
    grid = solve(*targets(page.screen(), b))
    for r in range(1, b.n + 1):
        for c in range(1, b.n + 1):
            tap_cell(page, b.cell_row(r), b.digit_column(c))
            wait_for(f"the cursor on {r}, {c}", lambda: page.screen().cursor ==
                     (b.cell_row(r), b.digit_column(c)))
            tap_key(page, str(grid[r - 1][c - 1]))
            wait_for(f"{grid[r - 1][c - 1]} in {r}, {c}", lambda: page.screen().row(
                b.cell_row(r))[b.digit_column(c) - 1] == str(grid[r - 1][c - 1]) or
                CONGRATULATION in page.screen().row(MESSAGE_ROW))
    page.wait_row(MESSAGE_ROW, CONGRATULATION)
    shown_keys(page, ["Escape"], "the Esc prompt")
    expect(visible_keys(page)["Escape"][4] == "Terug (Esc)", "the Esc prompt's button")
    tap_key(page, "Escape")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    # The instructions: a tap on the right half turns the page, a swipe to the right back.
    tap_cell(page, 16, 30)
    page.wait_row(3, "INSTRUKTIES")
    shown_keys(page, ["Escape", "PageDown"], "the first page")
    first = page.screen().rows
    tap_cell(page, 10, 70)
    wait_for("the second page", lambda: page.screen().rows != first)
    shown_keys(page, ["Escape", "PageUp", "PageDown"], "the second page")
    # Every gesture the page hands to the program, from here on.
    page.evaluate("(() => { const point = window.sommenRaster.point; window.pointed = [];"
                  " window.sommenRaster.point = (...a) => { window.pointed.push(a);"
                  " point(...a); }; })()")
    box = screen_box(page)
    x, y = box["x"] + box["w"] / 2, box["y"] + box["h"] / 2
    # Two fingers turn nothing, however they come and go (the first lifted once crossed a
    # swipe's width from where the last came down): pinching out, one finger after the other,
    # and in, both at once.
    for start, end, together in (((-30, 30), (-150, 150), False),
                                 ((-150, 150), (-30, 30), True)):
        fingers = [{"x": x + dx, "y": y, "id": i} for i, dx in enumerate(start)]
        for down in ([fingers] if together else [fingers[:1], fingers]):
            page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=down)
        page.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[
            {"x": x + dx, "y": y, "id": i} for i, dx in enumerate(end)])
        page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    # One finger swipes.
    page.call("Input.dispatchTouchEvent", type="touchStart",
              touchPoints=[{"x": box["x"] + 20, "y": y}])
    page.call("Input.dispatchTouchEvent", type="touchMove",
              touchPoints=[{"x": box["x"] + 150, "y": y}])
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    wait_for("the first page after a swipe", lambda: page.screen().rows == first)
    pointed = page.evaluate("window.pointed")
    expect(len(pointed) == 1 and pointed[0][0] == 2,  # the wheel turned up
           f"the pinches and the swipe handed over {pointed}")


def check_mouse(page):
    """With a mouse on a laptop: a click on the menu's line, the wheel in the instructions."""
    emulate(page, 1366, 768)
    page.open()
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    box = screen_box(page)

    def at(row, column):
        return {"x": box["x"] + (column - 0.5) * box["w"] / 80,
                "y": box["y"] + (row - 0.5) * box["h"] / 25}
    for kind in ("mousePressed", "mouseReleased"):
        page.call("Input.dispatchMouseEvent", type=kind, button="left", clickCount=1,
                  **at(16, 30))
    page.wait_row(3, "INSTRUKTIES")
    first = page.screen().rows
    page.call("Input.dispatchMouseEvent", type="mouseWheel", deltaX=0, deltaY=100, **at(10, 40))
    wait_for("the second page after the wheel", lambda: page.screen().rows != first)
    page.call("Input.dispatchMouseEvent", type="mouseWheel", deltaX=0, deltaY=-100,
              **at(10, 40))
    wait_for("the first page after the wheel", lambda: page.screen().rows == first)


def test_page_fit(site, screens):
    with Page(site, screens) as page:
        check_sizes(page)
        check_square(page)
        check_zoom(page)
        check_taps(page)
        check_mouse(page)
