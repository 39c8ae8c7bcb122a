"""The tests' npm packages where npm's registry cannot be reached: one line that names the cause
instead of a traceback, and nothing written in the user's home (npm's cache and logs)."""

import os
import socket
import subprocess
import sys
import tempfile

from harness.waiting import expect

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(SOURCE_DIR, "tests", "web", "npm_packages.py")


def closed_port():
    """A port of 127.0.0.1 that nothing listens on: a connection to it is refused at once."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def test_npm_packages():
    with tempfile.TemporaryDirectory(prefix="sommen-npm-") as work:
        home, folder = os.path.join(work, "home"), os.path.join(work, "npm")
        os.mkdir(home)
        env = dict(os.environ, HOME=home, npm_config_registry=f"http://127.0.0.1:{closed_port()}/",
                   npm_config_fetch_retries="0")
        env.pop("XDG_CONFIG_HOME", None)
        done = subprocess.run([sys.executable, SCRIPT, folder, "axe-core"], env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=120)
        expect(done.returncode != 0, "the install succeeded without a registry")
        lines = done.stderr.splitlines()
        expect(len(lines) == 1 and "Traceback" not in done.stderr,
               f"not one line about the cause:\n{done.stderr}")
        expect("axe-core" in lines[0] and "ECONNREFUSED" in lines[0],
               f"the line names neither the package nor the refused connection: {lines[0]}")
        left = [os.path.join(where, name) for where, dirs, files in os.walk(home)
                for name in dirs + files]
        expect(not left, f"written in the home folder: {left}")
