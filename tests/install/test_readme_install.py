"""The README's install commands, run as a player would type them, in a copy of the source tree,
with the install step staged under DESTDIR instead of the system's folders."""

import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.waiting import expect, run_checks  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from source_copy import copy_tracked_files  # noqa: E402

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def readme_code_blocks():
    """The lines of the code blocks under the README's "Installing" heading, up to the next
    heading of its level or above: the install commands first, the removal commands second."""
    with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as readme:
        lines = readme.read().splitlines()
    start = lines.index("## Installing")
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith(("## ", "### ")))
    blocks, block = [], None
    for line in lines[start:end]:
        if line.startswith("```"):
            if block is not None:
                blocks.append(block)
            block = None if block is not None else []
        elif block is not None and line.strip():
            block.append(line)
    return blocks


def as_staged(command, stage):
    """The command as run without privilege: sudo left out, since DESTDIR stages the files,
    and the system's folders taken as the stage's."""
    if command.startswith("sudo "):
        command = command[len("sudo "):]
    return command.replace(" /usr/local", f" {stage}/usr/local")


def run(command, tree, env):
    done = subprocess.run(["bash", "-c", command], cwd=tree, env=env, capture_output=True,
                          text=True)
    expect(done.returncode == 0,
           f"{command!r} failed ({done.returncode}):\n{done.stdout[-3000:]}{done.stderr[-3000:]}")


def main():
    blocks = readme_code_blocks()
    expect(len(blocks) >= 2, f"no install and removal blocks: {blocks}")
    install, removal = blocks[0], blocks[1]
    expect(any("--install" in c for c in install), f"no install step in {install}")
    with tempfile.TemporaryDirectory(prefix="sommen-install-") as work:
        tree = os.path.join(work, "source")
        stage = os.path.join(work, "stage")
        copy_tracked_files(tree)
        # The README's own parallelism is what is tested, not one from the environment.
        env = {k: v for k, v in os.environ.items() if k != "CMAKE_BUILD_PARALLEL_LEVEL"}
        env["DESTDIR"] = stage
        for command in install:
            run(as_staged(command, stage), tree, env)
        build = os.path.join(tree, "build-release")
        expect(not any(os.path.exists(os.path.join(build, *where, "sommen_tests"))
                       for where in ((), ("tests",))),
               "the install build built the test suite")
        makefile = os.path.join(build, "Makefile")
        if os.path.exists(makefile):
            with open(makefile, encoding="utf-8") as made:
                expect("sommen_tests" not in made.read(), "the install build has the tests")
        expect(any(re.search(r"(-j|--parallel)\b", c) for c in install if "--build" in c),
               f"the install build runs one job at a time: {install}")
        installed = os.path.join(stage, "usr/local/bin/sommen-raster")
        expect(os.access(installed, os.X_OK), "no sommen-raster in the staged bin folder")
        for page in ("usr/local/share/man/man6/sommen-raster.6",
                     "usr/local/share/doc/sommen-raster/README.md"):
            expect(os.path.isfile(os.path.join(stage, page)), f"{page} was not installed")
        version = subprocess.run([installed, "--version"], capture_output=True, text=True,
                                 stdin=subprocess.DEVNULL, timeout=10)
        expect(version.returncode == 0 and version.stdout.startswith("sommen-raster "),
               f"the installed program's --version: {version.returncode} {version.stdout!r}")

        # The removal lines, with the manifest naming the staged files as the system's would.
        manifest = os.path.join(build, "install_manifest.txt")
        expect(os.path.isfile(manifest), "the install step wrote no install_manifest.txt")
        with open(manifest, encoding="utf-8") as listed:
            paths = listed.read().split("\n")
        with open(manifest, "w", encoding="utf-8") as listed:
            listed.write("\n".join(stage + p if p else p for p in paths))
        for command in removal:
            run(as_staged(command, stage), tree, env)
        left = [os.path.join(folder, name) for folder, _, names in os.walk(stage)
                for name in names]
        expect(not left, f"left behind after the removal: {left}")
        docs = os.path.join(stage, "usr/local/share/doc")
        left_folders = [folder for folder, _, _ in os.walk(docs)]
        expect(left_folders in ([], [docs]),
               f"folders left behind: {left_folders}")


if __name__ == "__main__":
    run_checks(main)
