"""Prints what GNOME's screen reader Orca says through one whole level-1 game on the page, in
Firefox ESR and in Chromium: each key as a new player presses it, the milliseconds from the key
to Orca's first utterance ("echo") and to the first that holds the game's words (a line the
page announced after the key: "game"), and every utterance.

Usage (after make test-build web):
    PYTHONPATH=tests python3 -B bench/reader_transcript.py [--browser firefox|chromium]
        [--site build-web/site] [--screens build-test/tests/web_screens] [--focus-mode]

The keys are the game's only: "1" on the main menu, "1" for level 1, the digits and moves that
solve the puzzle (found from the in-memory console's board: the page's clock stands at noon,
as the tests freeze it, so the puzzle is the same), Esc after the congratulation. Where Orca
keeps a key for itself (its browse mode), the transcript shows what it did instead.
--focus-mode presses Orca's own Orca+A once the page has loaded, which no new player knows to
do: the words a player gets once the keys reach the game, whatever the page does.

Nothing here fails because of a figure.
"""

import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))

from harness.game import Board, filling_keys, game_console_screen, solve, targets  # noqa: E402
from harness.orca import ReaderPage, ScreenReader, words  # noqa: E402


def version(command):
    path = shutil.which(command[0])
    if not path:
        return "?"
    done = subprocess.run(command, capture_output=True, text=True, timeout=60)
    return (done.stdout or done.stderr).strip().splitlines()[0] if done.returncode == 0 else "?"


def milliseconds(value):
    return f"{value:7.0f}" if value is not None else "      -"


def show(step):
    """One key's line: the time to Orca's first utterance (its echo of the key, mostly), the
    time to the first that holds the game's words (a line the page announced), what it said."""
    echo = step.first_ms()
    lines = [words(line) for announced in step.announced for line in announced if words(line)]
    spoken = next(((u.at_ns - step.at_ns) / 1e6 for u in step.said
                   if any(line in words(u.text) for line in lines)), None)
    said = " | ".join(u.text.replace("\n", " / ").strip() for u in step.said) or "(nothing)"
    print(f"{step.key:<7}{milliseconds(echo)}{milliseconds(spoken)}  {said}")
    return spoken


def transcript(browser, site, screens, focus_mode):
    names = {"firefox": ["firefox-esr", "--version"], "chromium": ["chromium", "--version"]}
    print(f"\n## {version(names[browser])}, {version(['orca', '--version'])}"
          f"{', Orca+A pressed after loading' if focus_mode else ''}\n")
    print(f"{'key':<7}{'echo':>7}{'game':>7}  what Orca said")
    grid = solve(*targets(game_console_screen("1", "1"), Board(1)))
    keys = ["1", "1", *filling_keys(grid), "Esc"]
    times = []
    with ScreenReader() as reader, ReaderPage(reader, browser, site, screens) as page:
        loaded = page.open()
        print(f"{'(load)':<7}{'':>14}  " +
              " | ".join(u.text.replace("\n", " / ").strip() for u in loaded.said))
        if focus_mode:
            reader.key("Insert+a")
            reader.wait_quiet()
        for key in keys:
            spoken = show(page.press(key))
            if spoken is not None:
                times.append(spoken)
    if times:
        times.sort()
        print(f"\nkey to the game's words: median {times[len(times) // 2]:.0f} ms, slowest "
              f"{times[-1]:.0f} ms, of {len(times)} keys whose words were said")
    else:
        print("\nno key's game words were said")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--browser", choices=["firefox", "chromium"], action="append")
    parser.add_argument("--site", default=os.path.join(HERE, "..", "build-web", "site"))
    parser.add_argument("--screens",
                        default=os.path.join(HERE, "..", "build-test", "tests", "web_screens"))
    parser.add_argument("--focus-mode", action="store_true")
    args = parser.parse_args()
    os.environ["SOMMEN_SCREENS"] = os.path.abspath(args.screens)
    for browser in args.browser or ["firefox", "chromium"]:
        transcript(browser, os.path.abspath(args.site), args.screens, args.focus_mode)


if __name__ == "__main__":
    main()
