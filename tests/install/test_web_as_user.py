"""`make web` as a player who is not root: in a copy of the tree that the user owns, with a home
of its own, where Debian's emscripten cache can be read but not written."""

import os
import subprocess
import tempfile

from harness.waiting import expect
from source_copy import as_user_command, copy_tracked_files, give_to

SITE_FILES = ("index.html", "page.js", "sommen-raster.js", "sommen-raster.wasm")


def test_web_as_user():
    prefix, uid, gid = as_user_command()
    with tempfile.TemporaryDirectory(prefix="sommen-web-user-") as work:
        os.chmod(work, 0o755)
        tree = os.path.join(work, "source")
        copy_tracked_files(tree)
        give_to(tree, uid, gid)
        env = {key: value for key, value in os.environ.items() if not key.startswith("EM_")}
        env.update(HOME=tree, JOBS="4")
        done = subprocess.run(prefix + ["make", "--no-print-directory", "web"], cwd=tree, env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=540)
        expect(done.returncode == 0,
               f"make web as uid {uid} failed ({done.returncode}):\n{done.stdout[-3000:]}"
               f"{done.stderr[-3000:]}")
        site = os.path.join(tree, "build-web", "site")
        for name in SITE_FILES:
            path = os.path.join(site, name)
            expect(os.path.isfile(path) and os.path.getsize(path) > 0, f"the site lacks {name}")
