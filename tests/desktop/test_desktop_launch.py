"""What the desktop entry starts opens the game's window under the entry's window class, so the
desktop shows the entry's name and icon for it; "9" ends it with status 0."""

import configparser
import os
import shlex

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.waiting import expect
from harness.window import WindowSession, Xvfb

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DESKTOP_ENTRY = os.path.join(SOURCE_DIR, "data", "sommen-raster.desktop")


def test_desktop_launch(binary, table):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str  # keys are case-sensitive
    entry.read(DESKTOP_ENTRY, encoding="utf-8")
    desktop = entry["Desktop Entry"]
    command, *arguments = shlex.split(desktop["Exec"])
    expect(command == "sommen-raster", f"the entry starts {command!r}")
    with Xvfb() as xvfb:
        with WindowSession(binary, xvfb, table, arguments=arguments) as s:
            s.wait_row(MAIN_ROW, MAIN_PROMPT)
            title = xvfb.run("xdotool", "getwindowname", str(s.window)).stdout.strip()
            expect(title == desktop["Name"], f"window title {title!r}, entry {desktop['Name']!r}")
            wm_class = desktop["StartupWMClass"]
            found = xvfb.run("xdotool", "search", "--classname", f"^{wm_class}$").stdout.split()
            expect(str(s.window) in found, f"the window's class is not {wm_class!r}")
            s.type("9")
            status = s.wait_exit()
            expect(status == 0, f"exit status {status}")
            expect(s.stderr() == b"", f"stderr: {s.stderr()!r}")
