"""The built program's command line, run without a terminal: --help, --version, a bad argument;
and the manual page that documents them."""

import os
import re
import shutil
import subprocess

from harness.waiting import expect

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def project_version():
    with open(os.path.join(SOURCE_DIR, "CMakeLists.txt"), encoding="utf-8") as cmake:
        match = re.search(r"project\(\s*sommen-raster\s+VERSION\s+([0-9.]+)", cmake.read())
    expect(match, "CMakeLists.txt names no project version")
    return match.group(1)


def run(binary, *arguments):
    # No terminal anywhere: stdin from /dev/null, stdout and stderr to pipes.
    # No display either, or the game would open its window.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    return subprocess.run([binary, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=10, env={**env, "TERM": "dumb"})


def test_command_line(binary):
    shown = run(binary, "--help")
    expect(shown.returncode == 0, f"--help: status {shown.returncode}")
    text = shown.stdout.decode("utf-8")
    expect(text.startswith("Gebruik: sommen-raster"), f"--help: {text[:60]!r}")
    for part in ("F1", "Esc", "pijltjestoetsen"):
        expect(part in text, f"--help does not mention {part}")
    expect("--stil" in text.splitlines()[0], f"--help's usage line: {text.splitlines()[0]!r}")
    expect(any(line.split()[:1] == ["--stil"] for line in text.splitlines()),
           "--help lists no --stil among its options")
    expect(shown.stderr == b"", f"--help wrote on stderr: {shown.stderr!r}")
    expect(b"\x1b" not in shown.stdout, "--help sent escape sequences")

    version = run(binary, "--version")
    expect(version.returncode == 0, f"--version: status {version.returncode}")
    expected = f"sommen-raster {project_version()}\n"
    expect(version.stdout.decode() == expected,
           f"--version printed {version.stdout!r}, the project version is {expected!r}")

    for argument in ("--bogus", "-x", "extra"):
        refused = run(binary, argument)
        expect(refused.returncode == 2, f"{argument}: status {refused.returncode}")
        expect(refused.stdout == b"", f"{argument}: wrote on stdout {refused.stdout!r}")
        expect(refused.stderr.count(b"\n") == 1, f"{argument}: stderr {refused.stderr!r}")

    for both in (("--window", "--terminal"), ("--terminal", "--window")):
        refused = run(binary, *both)
        expect(refused.returncode == 2, f"{both}: status {refused.returncode}")
        expect(refused.stderr.count(b"\n") == 1, f"{both}: stderr {refused.stderr!r}")

    # --window without a display: one line, status 1.
    windowless = run(binary, "--window")
    expect(windowless.returncode == 1, f"--window without display: status {windowless.returncode}")
    expect(windowless.stderr.count(b"\n") == 1, f"--window without display: {windowless.stderr!r}")

    # Without arguments it wants a terminal (or a display); here there is neither.
    alone = run(binary)
    expect(alone.returncode == 1, f"no terminal: status {alone.returncode}")
    expect(alone.stderr.count(b"\n") == 1, f"no terminal: stderr {alone.stderr!r}")
    expect(b"\x1b" not in alone.stdout + alone.stderr, "no terminal: escape sequences sent")


def test_manual_page():
    path = os.path.join(SOURCE_DIR, "doc", "sommen-raster.6")
    with open(path, encoding="utf-8") as manual:
        text = manual.read()
    title = re.search(r'^\.TH SOMMEN-RASTER 6 "[^"]*" "sommen-raster ([0-9.]+)"', text, re.M)
    expect(title, "the manual page has no .TH line naming the version")
    expect(title.group(1) == project_version(),
           f"the manual page says {title.group(1)}, the project is {project_version()}")
    for section in ("NAME", "SYNOPSIS", "OPTIONS", "KEYS", "EXIT STATUS"):
        expect(f"\n.SH {section}\n" in text, f"the manual page lacks {section}")
    if shutil.which("groff"):  # lint where groff is installed; the build does not need it
        lint = subprocess.run(["groff", "-man", "-ww", "-z", path], capture_output=True,
                              timeout=30)
        expect(lint.returncode == 0 and lint.stderr == b"",
               f"groff warns about the manual page: {lint.stderr.decode(errors='replace')}")
