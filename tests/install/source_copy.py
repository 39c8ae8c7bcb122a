"""The source tree as a fresh clone has it, copied for a test to build in, and a player who is
not root to build it as."""

import os
import pwd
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


def as_user_command():
    """The prefix that runs a command as a user who is not root, and that user's ids."""
    if os.geteuid() != 0:
        return [], os.getuid(), os.getgid()
    user = pwd.getpwnam("nobody")
    return (["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups"],
            user.pw_uid, user.pw_gid)


def give_to(tree, uid, gid):
    """The tree and everything in it owned by the user."""
    for folder, dirs, files in os.walk(tree):
        for name in [folder] + [os.path.join(folder, n) for n in dirs + files]:
            os.lchown(name, uid, gid)
