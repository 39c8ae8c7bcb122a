"""The desktop entry and the AppStream metadata pass their validators without a remark."""
import os
import subprocess

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DESKTOP_ENTRY = os.path.join(SOURCE_DIR, "data", "sommen-raster.desktop")


def run(command):
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    return result.returncode, (result.stdout + result.stderr).strip()


def test_validate(metainfo):
    failures = []
    # desktop-file-validate ends with 0 after warnings and hints as well: any line it prints fails.
    status, output = run(["desktop-file-validate", DESKTOP_ENTRY])
    if status != 0 or output:
        failures.append(f"desktop-file-validate {DESKTOP_ENTRY} (status {status}):\n{output}")
    # appstreamcli fails on errors and warnings; infos and pedantic notes do not fail it.
    status, output = run(["appstreamcli", "validate", "--no-net", metainfo])
    if status != 0:
        failures.append(f"appstreamcli validate --no-net {metainfo} (status {status}):\n{output}")
    assert not failures, "\n".join(failures)
