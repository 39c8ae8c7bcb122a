"""The README's install commands, run as a player would type them, in a copy of the source tree,
with the install step staged under DESTDIR instead of the system's folders."""

import os
import shlex
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import expect  # noqa: E402
from source_copy import copy_tracked_files  # noqa: E402

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def readme_install_commands():
    """The lines of the first code block under the README's "Installing" heading."""
    with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as readme:
        lines = readme.read().splitlines()
    start = lines.index("## Installing")
    fence = next(i for i in range(start, len(lines)) if lines[i].startswith("```"))
    end = next(i for i in range(fence + 1, len(lines)) if lines[i].startswith("```"))
    return [line for line in lines[fence + 1:end] if line.strip()]


def main():
    commands = readme_install_commands()
    expect(any("--install" in c for c in commands), f"no install step in {commands}")
    with tempfile.TemporaryDirectory(prefix="sommen-install-") as work:
        tree = os.path.join(work, "source")
        stage = os.path.join(work, "stage")
        copy_tracked_files(tree)
        env = dict(os.environ, DESTDIR=stage,
                   CMAKE_BUILD_PARALLEL_LEVEL=str(min(os.cpu_count() or 1, 8)))
        for command in commands:
            words = shlex.split(command)
            if words[0] == "sudo":
                words = words[1:]  # DESTDIR stages the files where no privilege is needed
            done = subprocess.run(words, cwd=tree, env=env, capture_output=True, text=True)
            expect(done.returncode == 0,
                   f"{command!r} failed ({done.returncode}):\n{done.stdout[-3000:]}"
                   f"{done.stderr[-3000:]}")
        installed = os.path.join(stage, "usr/local/bin/sommen-raster")
        expect(os.access(installed, os.X_OK), "no sommen-raster in the staged bin folder")
        for page in ("usr/local/share/man/man6/sommen-raster.6",
                     "usr/local/share/doc/sommen-raster/README.md"):
            expect(os.path.isfile(os.path.join(stage, page)), f"{page} was not installed")
        version = subprocess.run([installed, "--version"], capture_output=True, text=True,
                                 stdin=subprocess.DEVNULL, timeout=10)
        expect(version.returncode == 0 and version.stdout.startswith("sommen-raster "),
               f"the installed program's --version: {version.returncode} {version.stdout!r}")


if __name__ == "__main__":
    try:
        main()
    except Exception:  # noqa: BLE001 - any failure fails the test, with its traceback
        import traceback
        traceback.print_exc()
        sys.exit(1)
    print("1 passed, 0 failed")
