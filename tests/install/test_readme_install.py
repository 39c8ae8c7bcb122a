"""The README's install commands, run as a player would type them, in a copy of the source tree
that the player owns: the build as the player, what runs with sudo as root (when the test runs as
root), with the install step staged under DESTDIR instead of the system's folders. The install
leaves nothing of root's in the player's tree, and the removal takes away the installed files
and the folders the install made, but not a folder that was there before."""

import os
import re
import subprocess
import tempfile

from harness.waiting import expect
from source_copy import as_user_command, copy_tracked_files, give_to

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


def as_staged(command, stage, as_user):
    """The command as run here: sudo's commands as the test's own user (root, in CI), since
    DESTDIR stages the files, the others as the player; the system's folders taken as the
    stage's."""
    prefix = as_user
    if command.startswith("sudo "):
        command, prefix = command[len("sudo "):], []
    return prefix + ["bash", "-c", command.replace(" /usr/local", f" {stage}/usr/local")]


def run(command, tree, env):
    done = subprocess.run(command, cwd=tree, env=env, capture_output=True, text=True)
    expect(done.returncode == 0,
           f"{command!r} failed ({done.returncode}):\n{done.stdout[-3000:]}{done.stderr[-3000:]}")


def restage(listing, stage):
    """A list the install wrote, its system paths taken as the stage's, as the system's would
    name the staged files and folders."""
    with open(listing, encoding="utf-8") as listed:
        paths = listed.read().split("\n")
    with open(listing, "w", encoding="utf-8") as listed:
        listed.write("\n".join(stage + p if p else p for p in paths))


def owned_by_others(tree, uid):
    return [os.path.relpath(os.path.join(folder, name), tree)
            for folder, dirs, files in os.walk(tree) for name in [""] + dirs + files
            if os.lstat(os.path.join(folder, name)).st_uid != uid]


def test_readme_install():
    blocks = readme_code_blocks()
    expect(len(blocks) >= 2, f"no install and removal blocks: {blocks}")
    install, removal = blocks[0], blocks[1]
    expect(any("--install" in c for c in install), f"no install step in {install}")
    as_user, uid, gid = as_user_command()
    with tempfile.TemporaryDirectory(prefix="sommen-install-") as work:
        os.chmod(work, 0o755)
        tree = os.path.join(work, "source")
        stage = os.path.join(work, "stage")
        copy_tracked_files(tree)
        give_to(tree, uid, gid)
        # A folder the system has before the install (Debian's /usr/local/share/man), empty.
        kept = os.path.join(stage, "usr/local/share/man")
        os.makedirs(kept)
        # The README's own parallelism is what is tested, not one from the environment.
        env = {k: v for k, v in os.environ.items() if k != "CMAKE_BUILD_PARALLEL_LEVEL"}
        env.update(DESTDIR=stage, HOME=tree)
        # The install step twice, as after a rebuild: the second finds every folder there and
        # must keep those the first made listed.
        for command in install + [c for c in install if "--install" in c]:
            run(as_staged(command, stage, as_user), tree, env)
        expect(not owned_by_others(tree, uid),
               f"not the player's after the install: {owned_by_others(tree, uid)}")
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

        # The removal lines, with the lists naming the staged files and folders as the
        # system's would.
        for listing in ("install_manifest.txt", "install_folders.txt"):
            expect(os.path.isfile(os.path.join(build, listing)), f"the install wrote no {listing}")
            restage(os.path.join(build, listing), stage)
        for command in removal:
            run(as_staged(command, stage, as_user), tree, env)
        left = [os.path.relpath(os.path.join(folder, name), stage)
                for folder, dirs, files in os.walk(stage) for name in dirs + files]
        expect(left == ["usr", "usr/local", "usr/local/share", "usr/local/share/man"],
               f"after the removal, not only the folders that were there before: {left}")
