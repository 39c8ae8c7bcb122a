"""The page on a phone as its player holds it: Chromium's device emulation with touch events, a
game started, and a cell's tap area found by tapping around it and seeing which cell the game
chooses."""

from harness import game
from harness.waiting import expect, wait_for

# How finely a tap area's edges are found, in CSS pixels (a touch lands on a whole one).
EDGE_STEP = 1
# How far from the cell's middle an edge is looked for, in CSS pixels.
FARTHEST = 200


def emulate(page, width, height, ratio=3, touch=True):
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
              deviceScaleFactor=ratio, mobile=touch)
    page.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=2)


PRESSABLE = """(() => {
    const all = [...document.querySelectorAll('#knoppen button'),
                 ...['toetsen', 'geluid', 'heel'].map((id) => document.getElementById(id))];
    return all.filter((e) => e && e.getClientRects().length > 0 &&
                             getComputedStyle(e).visibility === 'visible')
        .map((e) => { const r = e.getBoundingClientRect();
                      return [e.dataset.key || e.id, r.left, r.top, r.width, r.height,
                              e.textContent, e.scrollWidth <= e.clientWidth &&
                              e.scrollHeight <= e.clientHeight]; });
})()"""


def pressable(page):
    """The keys and switches a finger can press: [name, x, y, width, height, words, whether
    the words fit], in CSS pixels."""
    return page.evaluate(PRESSABLE)


def square(page):
    return page.evaluate("window.sommenRaster.square")


def cursor(page):
    q = square(page)
    return (q["cursorRow"], q["cursorColumn"]) if q else None


def start_level(page, level):
    """From the main menu, a game of `level` by the keyboard; its square once it waits."""
    page.wait_row(game.MAIN_ROW, game.MAIN_PROMPT)
    page.type("1")
    wait_for("the level menu", lambda: "Niveau" in "".join(page.screen().rows))
    page.type(str(level))
    page.wait_row(game.MESSAGE_ROW, game.TRY)
    return wait_for("the square", lambda: (lambda q: q and q["n"] == level + 1 and q)(
        square(page)))


def cell_middle(page, r, c):
    """Where on the page (CSS pixels) the middle of the digit of cell r, c is shown."""
    return page.evaluate(f"""(() => {{
        const q = window.sommenRaster.square;
        const b = document.getElementById('scherm').getBoundingClientRect();
        return [b.left + (q.cellColumns[{c - 1}] - 0.5) * b.width / 80,
                b.top + (q.cellRows[{r - 1}] - 0.5) * b.height / 25]; }})()""")


def move_to(page, r, c):
    """The cursor to cell r, c by the arrow buttons' keys."""
    n = square(page)["n"]
    while cursor(page) != (r, c):
        at = cursor(page)
        key = ("ArrowDown" if at[0] != r else "ArrowRight")
        page.evaluate(f"window.sommenRaster.press('{key}')")
        wait_for(f"the cursor off {at}", lambda: cursor(page) != at)
    expect(1 <= r <= n and 1 <= c <= n, f"no cell {r}, {c}")


def install_logs(page):
    """Every gesture the page hands to the program, and every click anywhere on the page."""
    page.evaluate("""(() => { if (window.pointed) return;
        const point = window.sommenRaster.point;
        window.pointed = [];
        window.sommenRaster.point = (...a) => { window.pointed.push(a); point(...a); };
        window.clicks = 0;
        window.addEventListener('click', () => { window.clicks += 1; }, true); })()""")


def chooses(page, x, y, target):
    """True where a tap at x, y chooses the cell `target` (row, column) of the square."""
    n = square(page)["n"]
    move_to(page, target[0] % n + 1, target[1] % n + 1)
    count, clicks = page.evaluate("[window.pointed.length, window.clicks]")
    page.tap(x, y)
    # The tap's click comes wherever it lands; the canvas's hands a gesture to the program.
    wait_for("the tap's click", lambda: page.evaluate(f"window.clicks > {clicks}"))
    handed, waits = page.evaluate(f"[window.pointed.length > {count}, "
                                  "window.sommenRaster.waits]")
    if not handed:
        return False
    # The program waits again once it has taken the tap and shown what it did.
    wait_for("the program to take the tap", lambda: page.evaluate(
        f"window.sommenRaster.waits > {waits}"))
    return cursor(page) == target


def edge(page, middle, along, sign, target):
    """The last point from the middle outwards, along x (0) or y (1), where a tap still chooses
    `target`: stepped out until a miss, then halved to EDGE_STEP."""
    extent = page.evaluate("[document.documentElement.clientWidth,"
                           " document.documentElement.clientHeight]")

    def at(d):
        p = list(middle)
        p[along] += sign * d
        # Off the page no finger lands.
        return 0 <= p[along] < extent[along] and chooses(page, p[0], p[1], target)
    inside, step = 0.0, 8.0
    while at(inside + step):
        inside += step
        expect(inside < FARTHEST, f"cell {target}: no edge within {FARTHEST} px")
    while step > EDGE_STEP:
        step /= 2
        if at(inside + step):
            inside += step
    return inside


def tap_extent(page, r, c):
    """The tap area of cell r, c through its middle: (width, height) in CSS pixels, and its
    edges (left, top, right, bottom) on the page."""
    install_logs(page)
    middle = cell_middle(page, r, c)
    expect(chooses(page, *middle, (r, c)), f"a tap on cell {r}, {c}'s middle misses it")
    left = edge(page, middle, 0, -1, (r, c))
    right = edge(page, middle, 0, +1, (r, c))
    top = edge(page, middle, 1, -1, (r, c))
    bottom = edge(page, middle, 1, +1, (r, c))
    box = (middle[0] - left, middle[1] - top, middle[0] + right, middle[1] + bottom)
    return (left + right + EDGE_STEP, top + bottom + EDGE_STEP), box
