#!/usr/bin/env python3
"""The desktop entry and the AppStream metadata pass their validators without a remark."""
import subprocess
import sys


def run(command):
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    return result.returncode, (result.stdout + result.stderr).strip()


def main():
    desktop, metainfo = sys.argv[1:3]
    failures = []
    # desktop-file-validate ends with 0 after warnings and hints as well: any line it prints fails.
    status, output = run(["desktop-file-validate", desktop])
    if status != 0 or output:
        failures.append(f"desktop-file-validate {desktop} (status {status}):\n{output}")
    # appstreamcli fails on errors and warnings; infos and pedantic notes do not fail it.
    status, output = run(["appstreamcli", "validate", "--no-net", metainfo])
    if status != 0:
        failures.append(f"appstreamcli validate --no-net {metainfo} (status {status}):\n{output}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
