"""The source tree as a fresh clone has it, copied for a test to build in."""

import os
import shutil
import subprocess

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def copy_tracked_files(destination):
    """Tracked files only, as they are in the work tree now; no build folders."""
    listed = subprocess.run(["git", "-C", SOURCE_DIR, "ls-files", "-z"], check=True,
                            capture_output=True).stdout.decode().split("\0")
    for name in filter(None, listed):
        source = os.path.join(SOURCE_DIR, name)
        if not os.path.isfile(source):
            continue  # deleted in the work tree but not yet in git
        target = os.path.join(destination, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(source, target)
