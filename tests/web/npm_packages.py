#!/usr/bin/env python3
"""Installs the npm packages the page's audits use (axe-core, Lighthouse) into a folder of the
build tree, once; never into the source tree.

usage: npm_packages.py FOLDER [PACKAGE...]    (the tests' set-up installs axe-core,
bench/web_audit.py both)
"""

import json
import os
import re
import shutil
import subprocess
import sys

# Lighthouse 13 needs node 22; Debian 12's is 18 and this machine's 20.
PACKAGES = {"axe-core": "4", "lighthouse": "12"}
# Debian's store of the certificate authorities the system trusts.
SYSTEM_AUTHORITIES = "/etc/ssl/certs/ca-certificates.crt"


def installed(folder, name):
    path = os.path.join(folder, "node_modules", name, "package.json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)["version"]


def ensure(folder, names=tuple(PACKAGES)):
    """The folder, its node_modules holding each of names at its major version."""
    missing = [f"{name}@{PACKAGES[name]}" for name in names
               if not (installed(folder, name) or "").startswith(PACKAGES[name] + ".")]
    if missing:
        if not shutil.which("npm"):
            sys.exit("npm_packages.py: no npm: install Debian's npm (apt-get install npm)")
        os.makedirs(folder, exist_ok=True)
        # npm's cache and logs stay in the build tree too, out of the user's home.
        env = dict(os.environ, npm_config_cache=os.path.join(folder, "cache"),
                   npm_config_update_notifier="false")
        # Node trusts only the authorities built into it: those the system trusts as well (a
        # network's own, added to Debian's store), as apt, git and curl do.
        if os.path.exists(SYSTEM_AUTHORITIES):
            env.setdefault("NODE_EXTRA_CA_CERTS", SYSTEM_AUTHORITIES)
        done = subprocess.run(["npm", "install", "--prefix", folder, "--no-audit", "--no-fund",
                               "--no-save", "--loglevel=error", *missing], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.exit(f"npm_packages.py: npm could not install {' '.join(missing)}: "
                     f"{npm_cause(done.stderr)}")
    return folder


def npm_cause(errors):
    """The line of npm's errors that names the cause: the failed request (an unreachable
    registry), else npm's error code, else its last line."""
    lines = [re.sub(r"^npm (ERR!|error)\s*", "", line).strip() for line in errors.splitlines()]
    lines = [line for line in lines if line]
    for line in lines:
        if "failed, reason:" in line:
            return re.sub(r"^(network|FetchError:)\s*", "", line)
    code = next((line for line in lines if line.startswith("code ")), None)
    return code or (lines[-1] if lines else "npm gave no reason")


def axe_script(folder):
    with open(os.path.join(folder, "node_modules", "axe-core", "axe.min.js"),
              encoding="utf-8") as f:
        return f.read()


def lighthouse_cli(folder):
    return os.path.join(folder, "node_modules", "lighthouse", "cli", "index.js")


if __name__ == "__main__":
    names = sys.argv[2:] or list(PACKAGES)
    ensure(sys.argv[1], names)
    for name in names:
        print(f"{name} {installed(sys.argv[1], name)}")
