"""What a Windows player downloads: the zip holds the program, the licence and LEESMIJ.txt
(SDL2.dll too where the window is built), the texts with CRLF line ends; the installer installs
silently for one user under Wine, into the user's own programs folder with Start-menu entries and
an uninstall entry under HKCU; the installed program reaches the title screen; and its uninstaller
takes away everything it put there.

Run with --binary naming build-windows/sommen-raster.exe and --project-version (make
test-windows): the zip and the installer stand beside the program. The installer gets a Wine
prefix of its own, so that nothing installed stays in the other tests' prefix."""

import os
import shlex
import shutil
import subprocess
import tempfile
import zipfile

import pytest

from harness.game import MAIN_PROMPT, MAIN_ROW
from harness.home import private_home
from harness.screen import console_screen, wait_console_screen
from harness.tmux import Session
from harness.waiting import expect
from harness.wine import wine_settings

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\sommen-raster"
MENU = "Sommen-raster"
# Each Start-menu entry, and the arguments it starts the program with (None: it opens a text).
ENTRIES = {"Sommen-raster.lnk": "--terminal", "Sommen-raster in een venster.lnk": "--window",
           "Leesmij.lnk": None}
TEXTS = ("LEESMIJ.txt", "LICENSE.txt")
# Wine sets a new prefix up on its first start, which takes a while.
WINE_TIMEOUT = 120


def package(binary, version, ending):
    return os.path.join(os.path.dirname(os.path.abspath(binary)),
                        f"sommen-raster-{version}-windows-x64{ending}")


def window_built(binary):
    return os.path.exists(os.path.join(os.path.dirname(os.path.abspath(binary)), "SDL2.dll"))


def shipped(binary):
    """The files the zip and the installer must hold, by name."""
    return {"sommen-raster.exe", *TEXTS, *(("SDL2.dll",) if window_built(binary) else ())}


def test_the_zip_holds_the_program_the_licence_and_a_readme(binary, project_version):
    folder = f"sommen-raster-{project_version}/"
    with zipfile.ZipFile(package(binary, project_version, ".zip")) as z:
        names = set(z.namelist())
        want = {folder + name for name in shipped(binary)}
        expect(names == want, f"the zip holds {sorted(names)}, want {sorted(want)}")
        with open(binary, "rb") as f:
            expect(z.read(folder + "sommen-raster.exe") == f.read(),
                   "the zip's program is not the one built")
        for name in TEXTS:
            text = z.read(folder + name)
            bare = text.replace(b"\r\n", b"").count(b"\n")
            expect(text.count(b"\r\n") > 0 and bare == 0,
                   f"{name}: {bare} of its lines end without CR")
        expect(project_version.encode() in z.read(folder + "LEESMIJ.txt"),
               "LEESMIJ.txt does not name the version")


class Wine:
    """Wine with a prefix and a home of its own, in `folder`."""

    def __init__(self, folder):
        self.folder = folder
        self.env = {**os.environ, **private_home(folder),
                    **wine_settings(os.path.join(folder, "prefix"))}

    def run(self, *arguments, check=True):
        result = subprocess.run(["wine", *arguments], env=self.env, capture_output=True,
                                timeout=WINE_TIMEOUT, stdin=subprocess.DEVNULL)
        if check and result.returncode != 0:
            raise AssertionError(f"wine {' '.join(arguments)}: status {result.returncode}\n"
                                 f"{result.stderr.decode(errors='replace')}")
        return result

    def wait(self):
        """Until every program in the prefix has ended (an uninstaller goes on from a copy of
        itself) and the registry is written out."""
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=WINE_TIMEOUT, check=True)

    def folder_of(self, variable):
        """Where Windows' %variable% is, as a path here."""
        out = self.run("cmd", "/c", f"echo %{variable}%").stdout.decode().strip()
        return subprocess.run(["winepath", "-u", out], env=self.env, capture_output=True,
                              text=True, check=True).stdout.strip()

    def key_there(self, key):
        return self.run("reg", "query", key, check=False).returncode == 0

    def values(self, key):
        lines = self.run("reg", "query", key).stdout.decode(errors="replace").splitlines()
        pairs = [line.split(None, 2) for line in lines if line.startswith("    ")]
        return {p[0]: p[2] for p in pairs if len(p) == 3}


@pytest.fixture(scope="module")
def wine():
    if shutil.which("wine") is None:
        pytest.fail("wine is not installed (scripts/install-deps.sh windows)")
    folder = tempfile.mkdtemp(prefix="sommen-wine-install-")
    try:
        yield Wine(folder)
        subprocess.run(["wineserver", "-k"], env=Wine(folder).env, capture_output=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def utf16(text):
    return text.encode("utf-16-le")


def test_the_installer_installs_starts_and_uninstalls_without_a_trace(binary, project_version,
                                                                     wine):
    installer = package(binary, project_version, "-setup.exe")
    programs = os.path.join(wine.folder_of("LOCALAPPDATA"), "Programs", "sommen-raster")
    menu = os.path.join(wine.folder_of("APPDATA"), "Microsoft", "Windows", "Start Menu",
                        "Programs", MENU)
    wine.run(installer, "/S")
    wine.wait()

    files = set(os.listdir(programs)) if os.path.isdir(programs) else set()
    want = shipped(binary) | {"uninstall.exe"}
    expect(files == want, f"installed {sorted(files)}, want {sorted(want)}")
    entries = set(os.listdir(menu)) if os.path.isdir(menu) else set()
    want_entries = {name for name, arguments in ENTRIES.items()
                    if arguments != "--window" or window_built(binary)}
    expect(entries == want_entries, f"the Start menu has {sorted(entries)}, want "
                                    f"{sorted(want_entries)}")
    for name in entries:
        with open(os.path.join(menu, name), "rb") as f:
            link = f.read()
        arguments = ENTRIES[name]
        target = "sommen-raster.exe" if arguments else "LEESMIJ.txt"
        expect(target.encode() in link or utf16(target) in link, f"{name} does not open {target}")
        if arguments:
            expect(utf16(arguments) in link, f"{name} does not start it with {arguments}")
    values = wine.values(UNINSTALL_KEY)
    expect(values.get("DisplayVersion") == project_version, f"the uninstall entry: {values}")
    for name in ("DisplayName", "UninstallString", "QuietUninstallString", "InstallLocation"):
        expect(name in values, f"the uninstall entry has no {name}: {values}")

    # The installed program, as the console entry starts it.
    exe = os.path.join(programs, "sommen-raster.exe")
    line = " ".join(shlex.quote(a) for a in ("wine", exe, "--terminal"))
    with Session(exe, env=wine_settings(wine.env["WINEPREFIX"]), command=line) as s:
        s.wait(lambda scr: MAIN_PROMPT in scr.row(MAIN_ROW), WINE_TIMEOUT, "the title screen")
        wait_console_screen(s, console_screen(), "the installed program's title screen")
        s.type("9")
        s.wait_exit(20.0)

    uninstaller = subprocess.run(["winepath", "-w", os.path.join(programs, "uninstall.exe")],
                                 env=wine.env, capture_output=True, text=True,
                                 check=True).stdout.strip()
    wine.run(uninstaller, "/S")
    wine.wait()
    expect(not os.path.exists(programs), f"left behind in {programs}: "
                                         f"{os.listdir(programs) if os.path.isdir(programs) else ''}")
    expect(not os.path.exists(menu), f"left behind in the Start menu: {menu}")
    expect(not wine.key_there(UNINSTALL_KEY), "the uninstall entry is still there")
