"""The page as a phone's player has it, in Chromium's device emulation with touch events: on
every size from a small phone to a tablet, upright and lying, the keys at least 48 x 48, inside
the screen, never over each other or the picture, out of a notch's way, the menus' keys with
their entries' words; none while the program loads, and the loading's bar growing; on an
upright 360 x 640 phone the square magnified to the page's width in the canvas's own pixels, its
message bar's text below it, a cell's tap area (found by tapping around it) at least 44 x 44 at
levels 1 and 4 and 24 x 24 at level 8, a whole level-1 game and a level-8 move made by taps
alone, pinch-zoom allowed, and the whole screen one tap away; the instructions as text of at
least 16 CSS px in their own words and colours, turned by the keys and by a swipe; no keys after
the end; lying phones and tablets keep the whole picture."""

from harness.browser import WASM, FaultyServer, Page
from harness.game import (ABORT, CONGRATULATION, LEVEL_PROMPT, MAIN_PROMPT, MAIN_ROW, MESSAGE_ROW,
                          TRY, Board, solve, targets)
from harness.phone import (cell_middle, cursor, emulate, pressable, square, start_level,
                           tap_extent)
from harness.waiting import expect, wait_for

VIEWPORTS = ((320, 480), (360, 560), (375, 548), (390, 844), (480, 320), (568, 320),
             (844, 390), (820, 1180), (1180, 820))
SMALLEST_KEY = 48
TABLET = 600   # lying this high or more, upright this wide or more
FINGER = 44    # a cell's tap area at levels 1 to 4 on a 360-px phone
SMALLEST_CELL = 24  # and at level 8
SMALLEST_TEXT = 16  # CSS px, the instructions' letters
# The screen frame's interior, where the instructions stand.
INTERIOR_ROWS, INTERIOR_COLUMNS = range(3, 23), range(5, 76)
# Within the rounding of lengths to layout units.
SLACK = 0.05

def shown(page):
    """What a finger can press: name to (x, y, width, height, text, whether its words fit)."""
    return {name: (x, y, w, h, text, fits) for name, x, y, w, h, text, fits in pressable(page)}


def box(page, selector):
    return page.evaluate(f"(() => {{ const e = document.querySelector({selector!r});"
                         " if (!e || !e.getClientRects().length) return null;"
                         " const r = e.getBoundingClientRect();"
                         " return [r.left, r.top, r.width, r.height]; })()")


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return (ax < bx + bw - SLACK and bx < ax + aw - SLACK and ay < by + bh - SLACK and
            by < ay + ah - SLACK)


def check_layout(page, width, height, what):
    """The keys and switches of the screen shown: large enough, inside the viewport, clear of
    each other and of the picture, their words inside them."""
    keys = shown(page)
    expect(keys, f"{what}: nothing to press")
    picture = box(page, "#lupe")
    parts = {name: value[:4] for name, value in keys.items()}
    for name, selector in (("the message bar", "#balk"), ("the text", "#lezen")):
        if box(page, selector):
            parts[name] = box(page, selector)
    for name, (x, y, w, h, text, fits) in keys.items():
        expect(w >= SMALLEST_KEY - SLACK and h >= SMALLEST_KEY - SLACK,
               f"{what}: {name} is {w} x {h}")
        expect(fits, f"{what}: the words of {name} ({text!r}) do not fit in {w} x {h}")
    for name, (x, y, w, h) in parts.items():
        expect(x >= -SLACK and y >= -SLACK and x + w <= width + SLACK and
               y + h <= height + SLACK, f"{what}: {name} at {(x, y, w, h)} off the page")
        # The text stands in the picture's stead.
        expect(name == "the text" or not overlaps(picture, (x, y, w, h)),
               f"{what}: {name} over the picture")
    names = sorted(parts)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            expect(not overlaps(parts[a], parts[b]), f"{what}: {a} {parts[a]} over {b} {parts[b]}")
    if width > height and height < TABLET:
        expect(picture[3] >= height / 2 - SLACK,
               f"{what}: the picture is {picture[3]} high of {height}")
    return keys


def check_menu_words(page, keys, what, one_column):
    """A menu's keys carry its entries' words, as the screen shows them after their digits."""
    rows = page.screen().rows
    digits = {name: value for name, value in keys.items() if len(name) == 1 and name.isdigit()}
    expect(digits, f"{what}: no menu keys")
    for name, (_, _, _, _, text, _) in digits.items():
        expect(any(f"{name}. {text}" in row for row in rows),
               f"{what}: the key {name} says {text!r}, not its entry's words")
    if one_column:
        column = sorted(keys[name] for name in list(digits) +
                        (["Escape"] if "Escape" in keys else []))
        expect(len({round(x) for x, *_ in column}) == 1, f"{what}: not one column: {column}")


def wait_keys(page, names, what):
    wait_for(f"the keys of {what}", lambda: sorted(
        n for n in shown(page) if n not in ("toetsen", "geluid", "heel")) == sorted(names),
        timeout=5)


def check_sizes(page):
    for width, height in VIEWPORTS:
        emulate(page, width, height, 2 if min(width, height) >= TABLET else 3)
        page.open()
        what = f"{width} x {height}"
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        wait_keys(page, ["1", "2", "9"], f"the main menu at {what}")
        keys = check_layout(page, width, height, f"the main menu at {what}")
        check_menu_words(page, keys, f"the main menu at {what}", width < height)
        page.type("1")
        page.wait_row(21, LEVEL_PROMPT)
        wait_keys(page, [str(d) for d in range(1, 9)] + ["Escape"], f"the level menu at {what}")
        keys = check_layout(page, width, height, f"the level menu at {what}")
        # One column wherever nine keys fit below the picture.
        check_menu_words(page, keys, f"the level menu at {what}", (width, height) in
                         ((390, 844), (820, 1180)))
        page.type("8")
        page.wait_row(MESSAGE_ROW, TRY)
        wait_keys(page, [str(d) for d in range(10)] +
                  ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "F1", "Escape"],
                  f"the square at {what}")
        check_layout(page, width, height, f"the square at {what}")
        page.type("Esc")
        wait_for("the abort box", lambda: any(ABORT in r for r in page.screen().rows))
        wait_keys(page, ["j", "n"], f"the abort box at {what}")
        check_layout(page, width, height, f"the abort box at {what}")
        page.type("j")
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
        page.type("2")
        page.wait_row(3, "INSTRUKTIES")
        page.type("PgDn")
        wait_keys(page, ["Escape", "PageUp", "PageDown"], f"the second page at {what}")
        check_layout(page, width, height, f"the instructions at {what}")


def check_safe_area(page):
    """With a notch and rounded corners, the keys and the picture stay in the safe area."""
    for width, height, insets in ((844, 390, {"left": 47, "right": 47, "bottom": 21}),
                                  (390, 844, {"top": 47, "bottom": 34})):
        emulate(page, width, height)
        page.call("Emulation.setSafeAreaInsetsOverride", insets=insets)
        try:
            page.open()
            page.wait_row(MAIN_ROW, MAIN_PROMPT)
            wait_keys(page, ["1", "2", "9"], f"the main menu at {width} x {height}")
            what = f"{width} x {height} with the insets {insets}"
            keys = check_layout(page, width, height, what)
            left, top = insets.get("left", 0), insets.get("top", 0)
            right, bottom = width - insets.get("right", 0), height - insets.get("bottom", 0)
            for name, (x, y, w, h) in [(n, v[:4]) for n, v in keys.items()] + [
                    ("the picture", box(page, "#lupe"))]:
                expect(x >= left - SLACK and y >= top - SLACK and x + w <= right + SLACK and
                       y + h <= bottom + SLACK, f"{what}: {name} at {(x, y, w, h)} unsafe")
        finally:
            page.call("Emulation.setSafeAreaInsetsOverride", insets={})


def check_loading(page, site):
    """While the program loads: no keys and no switches, the bar grows with the .wasm."""
    server = FaultyServer(site, WASM, "stalled")
    try:
        emulate(page, 390, 844)
        page.call("Page.navigate", url=server.url)
        wait_for("Laden… and the first piece", lambda: page.settled(
            "getComputedStyle(document.getElementById('laden'), '::after').width") not in
            (False, None, "0px"))
        expect(page.evaluate("document.getElementById('laden').innerText") == "Laden…\n0 %",
               "the loading text")
        expect(not pressable(page), f"while loading: {pressable(page)}")
    finally:
        server.close()


def magnified(page):
    """The magnified view's lens, the canvas's box, the device pixel ratio."""
    return page.evaluate("""(() => {
        const c = document.getElementById('scherm');
        const l = document.getElementById('lupe').getBoundingClientRect();
        const r = c.getBoundingClientRect();
        return {lens: [l.left, l.top, l.width, l.height], canvas: [r.left, r.top, r.width,
                r.height], ratio: devicePixelRatio, backing: c.width,
                rendering: getComputedStyle(c).imageRendering}; })()""")


def check_magnified(page, what):
    """The lens shows the square, its targets and running totals, across the page, each page
    pixel a whole number of device pixels; the message bar's pixels below it are the canvas's."""
    m = magnified(page)
    q = square(page)
    lx, ly, lw, lh = m["lens"]
    cx, cy, cw, ch = m["canvas"]
    ratio = m["ratio"]
    kx, ky = cw * ratio / 720, ch * ratio / 400
    expect(abs(kx - round(kx)) < 0.01 and abs(ky - round(ky)) < 0.01 and round(kx) >= 2,
           f"{what}: {kx} x {ky} device pixels to a page pixel")
    expect(m["rendering"] == "pixelated" and m["backing"] == 720,
           f"{what}: the canvas {m['backing']} wide, {m['rendering']}")
    expect(lw < cw and lh < ch, f"{what}: not magnified: {m}")
    expect(abs(lx + lw / 2 - page.evaluate("document.documentElement.clientWidth") / 2) <= 1,
           f"{what}: the lens is not centred: {m}")
    # The square's cells, from its frame to its running totals, inside the lens.
    left = cx + (q["left"] - 1) * cw / 80
    right = cx + q["right"] * cw / 80
    top = cy + (q["top"] - 1) * ch / 25
    bottom = cy + q["bottom"] * ch / 25
    expect(abs(left - lx) < 0.5 and abs(right - lx - lw) < 0.5 and abs(top - ly) < 0.5 and
           abs(bottom - ly - lh) < 0.5, f"{what}: the lens {m['lens']} is not the square's "
           f"{(left, top, right - left, bottom - top)}")
    # The message bar's text, pixel for pixel the canvas's row.
    same = page.evaluate(f"""(() => {{
        const bar = document.getElementById('balk');
        const c = document.getElementById('scherm');
        const a = bar.getContext('2d').getImageData(0, 0, bar.width, bar.height).data;
        const b = c.getContext('2d').getImageData(18, ({MESSAGE_ROW} - 1) * 16, 675, 16).data;
        const kx = bar.width / 675, ky = bar.height / 16;
        if (kx !== Math.floor(kx) || ky !== Math.floor(ky)) return false;
        for (let y = 0; y < 16; ++y)
          for (let x = 0; x < 675; ++x)
            for (let i = 0; i < 3; ++i)
              if (a[((y * ky) * bar.width + x * kx) * 4 + i] !== b[(y * 675 + x) * 4 + i])
                return false;
        return true; }})()""")
    expect(same, f"{what}: the message bar's pixels are not the canvas's")


def tap_key(page, key):
    keys = shown(page)
    expect(key in keys, f"no key {key} shows; these do: {sorted(keys)}")
    x, y, w, h, _, _ = keys[key]
    page.tap(x + w / 2, y + h / 2)


def tap_cell(page, r, c):
    page.tap(*cell_middle(page, r, c))
    wait_for(f"the cursor on {r}, {c}", lambda: cursor(page) == (r, c))


def check_extent(page, level, least):
    (w, h), at = tap_extent(page, 2, 2)
    expect(w >= least and h >= least,
           f"level {level}: cell 2, 2's tap area is {w} x {h} CSS px ({at}), under {least}")


def check_game_by_taps(page):
    emulate(page, 360, 640)
    page.open()
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    wait_keys(page, ["1", "2", "9"], "the main menu")
    tap_key(page, "1")
    page.wait_row(21, LEVEL_PROMPT)
    wait_keys(page, [str(d) for d in range(1, 9)] + ["Escape"], "the level menu")
    tap_key(page, "1")
    page.wait_row(MESSAGE_ROW, TRY)
    wait_for("the square", lambda: (square(page) or {}).get("n") == 2)
    wait_for("the lens", lambda: magnified(page)["lens"][2] < magnified(page)["canvas"][2])
    check_magnified(page, "level 1")
    check_layout(page, 360, 640, "the magnified square")
    # A pinch zooms the page; one finger is the game's (its taps and swipes).
    actions = page.evaluate("['scherm', 'lezen'].map((id) => "
                            "getComputedStyle(document.getElementById(id)).touchAction)")
    expect(all("pinch-zoom" in a and "pan-x" not in a for a in actions),
           f"touch-action {actions}")
    check_extent(page, 1, FINGER)
    b = Board(1)
    grid = solve(*targets(page.screen(), b))
    for r in range(1, b.n + 1):
        for c in range(1, b.n + 1):
            tap_cell(page, r, c)
            tap_key(page, str(grid[r - 1][c - 1]))
            wait_for(f"{grid[r - 1][c - 1]} in {r}, {c}", lambda: page.screen().row(
                b.cell_row(r))[b.digit_column(c) - 1] == str(grid[r - 1][c - 1]) or
                CONGRATULATION in page.screen().row(MESSAGE_ROW))
    page.wait_row(MESSAGE_ROW, CONGRATULATION)
    wait_keys(page, ["Escape"], "the Esc prompt")
    tap_key(page, "Escape")
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    wait_for("the whole picture after the game", lambda: magnified(page)["lens"] ==
             magnified(page)["canvas"])
    for level in (4, 8):
        start_level(page, level)
        wait_for("the lens", lambda: magnified(page)["lens"][2] < magnified(page)["canvas"][2])
        check_magnified(page, f"level {level}")
        check_extent(page, level, FINGER if level <= 4 else SMALLEST_CELL)
        page.type("Esc")
        wait_for("the abort box", lambda: any(ABORT in r for r in page.screen().rows))
        # Its box stands over the square and beside it: asked on the whole picture.
        wait_for(f"level {level}: the whole picture for the question",
                 lambda: magnified(page)["lens"] == magnified(page)["canvas"])
        page.type("j")
        page.wait_row(MAIN_ROW, MAIN_PROMPT)
    # A move at level 8 by taps alone.
    tap_key(page, "1")
    page.wait_row(21, LEVEL_PROMPT)
    tap_key(page, "8")
    page.wait_row(MESSAGE_ROW, TRY)
    wait_for("the square", lambda: (square(page) or {}).get("n") == 9)
    tap_cell(page, 5, 6)
    tap_key(page, "7")
    wait_for("7 in 5, 6", lambda: square(page)["digits"][4 * 9 + 5] == 7)
    b = Board(8)
    expect(page.screen().row(b.cell_row(5))[b.digit_column(6) - 1] == "7", "7 not on the screen")
    # The whole screen one tap away, and back.
    tap_key(page, "heel")
    wait_for("the whole picture", lambda: magnified(page)["lens"] == magnified(page)["canvas"])
    m = magnified(page)
    expect(abs(m["canvas"][2] - 360) < 0.5 and abs(m["canvas"][3] - 270) < 0.5,
           f"the whole picture: {m}")
    check_layout(page, 360, 640, "the whole picture of the square")
    tap_key(page, "heel")
    wait_for("the lens again", lambda: magnified(page)["lens"][2] < magnified(page)["canvas"][2])
    check_magnified(page, "level 8 again")


READING = """(() => {
    const panel = document.getElementById('lezen');
    if (!panel.getClientRects().length) return null;
    const glyphs = [];
    let smallest = Infinity;
    for (const span of panel.querySelectorAll('span')) {
      const s = getComputedStyle(span);
      smallest = Math.min(smallest, parseFloat(s.fontSize));
      for (const ch of span.textContent) {
        if (ch.trim()) glyphs.push([ch, s.color, s.backgroundColor]);
      }
    }
    return {glyphs, smallest, across: panel.scrollWidth <= panel.clientWidth};
})()"""


def rgb(colour):
    return f"rgb({int(colour[1:3], 16)}, {int(colour[3:5], 16)}, {int(colour[5:7], 16)})"


def luminance(colour):
    values = [int(v) / 255 for v in colour[4:-1].split(",")]
    r, g, b = [v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4 for v in values]
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    x, y = sorted((luminance(a), luminance(b)), reverse=True)
    return (x + 0.05) / (y + 0.05)


def readable_on(fg, bg):
    """The text's colour for the screen's pair: its own where it stands out 4.5 to 1, else
    black or white, whichever stands out more."""
    if contrast(fg, bg) >= 4.5:
        return fg
    black, white = "rgb(0, 0, 0)", "rgb(255, 255, 255)"
    return black if contrast(black, bg) >= contrast(white, bg) else white


def check_reading(page):
    """On an upright phone the instructions' pages are text: every glyph of the frame's
    interior, in its colours (a foreground that hardly stands out made black or white), none
    smaller than 16 CSS px, none wider than the phone."""
    emulate(page, 360, 640)
    page.open()
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    wait_keys(page, ["1", "2", "9"], "the main menu")
    tap_key(page, "2")
    page.wait_row(3, "INSTRUKTIES")
    colours = [rgb(c) for c in page.evaluate("window.sommenRaster.cells().colours")]

    def same_as_screen(what):
        screen = page.screen()
        want = [[screen.row(r)[c - 1], readable_on(colours[screen.colour(r, c)[0]],
                                                   colours[screen.colour(r, c)[1]]),
                 colours[screen.colour(r, c)[1]]]
                for r in INTERIOR_ROWS for c in INTERIOR_COLUMNS if screen.row(r)[c - 1].strip()]
        seen = page.evaluate(READING)
        return seen and seen["glyphs"] == want and seen
    first = wait_for("the first page's text", lambda: same_as_screen("the first page"))
    expect(first["smallest"] >= SMALLEST_TEXT and first["across"],
           f"the text's letters are {first['smallest']} px, across: {first['across']}")
    wait_keys(page, ["Escape", "PageDown"], "the first page")
    check_layout(page, 360, 640, "the first page's text")
    tap_key(page, "PageDown")
    wait_keys(page, ["Escape", "PageUp", "PageDown"], "the second page")
    second = wait_for("the second page's text", lambda: same_as_screen("the second page"))
    expect(second["glyphs"] != first["glyphs"], "the same text on the second page")
    # The whole screen instead, one tap away.
    tap_key(page, "heel")
    wait_for("the picture", lambda: page.evaluate(READING) is None)
    tap_key(page, "heel")
    wait_for("the text again", lambda: same_as_screen("the second page again"))
    # A swipe to the right on the text turns back.
    at = box(page, "#lezen")
    y = at[1] + at[3] / 2
    page.call("Input.dispatchTouchEvent", type="touchStart",
              touchPoints=[{"x": at[0] + 20, "y": y}])
    page.call("Input.dispatchTouchEvent", type="touchMove",
              touchPoints=[{"x": at[0] + 200, "y": y}])
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    wait_keys(page, ["Escape", "PageDown"], "the first page after a swipe")
    wait_for("the first page's text again", lambda: (lambda seen: seen and seen["glyphs"] ==
                                                     first["glyphs"])(page.evaluate(READING)))


def check_end(page):
    """After "9" no key stands for anything (any key or touch starts the program again): none
    shows until the program runs again."""
    emulate(page, 320, 480)
    page.open()
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    wait_keys(page, ["1", "2", "9"], "the main menu")
    tap_key(page, "9")
    wait_for("the end's notice", lambda: page.evaluate(
        "!document.getElementById('einde').hidden"))
    wait_keys(page, [], "the end")
    page.tap(*page.evaluate("[innerWidth / 2, innerHeight / 2]"))
    page.wait_row(MAIN_ROW, MAIN_PROMPT)
    wait_keys(page, ["1", "2", "9"], "the main menu again")


def check_lying(page):
    """Lying phones and tablets: the whole picture while a game waits."""
    for width, height in ((844, 390), (820, 1180), (1180, 820)):
        emulate(page, width, height, 2)
        page.open()
        start_level(page, 4)
        m = magnified(page)
        expect(m["lens"] == m["canvas"] and not shown(page).get("heel"),
               f"{width} x {height}: the picture magnified: {m}")


def test_page_phone(site, screens):
    with Page(site, screens) as page:
        check_loading(page, site)
        check_game_by_taps(page)
        check_reading(page)
        check_end(page)
        check_lying(page)
        check_safe_area(page)
        check_sizes(page)
