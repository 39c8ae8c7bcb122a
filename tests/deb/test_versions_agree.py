"""The CMake project version is the one that --version, the AppStream release, the manual page
and the top entry of debian/changelog all give."""
import os
import re
import subprocess
import xml.etree.ElementTree as ElementTree

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def program_version(binary):
    output = subprocess.run([binary, "--version"], capture_output=True, text=True,
                            check=True).stdout
    match = re.fullmatch(r"sommen-raster (\S+)\n", output)
    return match.group(1) if match else f"unreadable output {output!r}"


def metainfo_version(path):
    releases = ElementTree.parse(path).getroot().findall("./releases/release")
    return releases[0].get("version") if releases else "no release"


def changelog_version(path):
    with open(path, encoding="utf-8") as changelog:
        top = changelog.readline()
    match = re.match(r"sommen-raster \(([^)]+)\) ", top)
    return match.group(1) if match else f"unreadable top line {top!r}"


def manual_version(path):
    with open(path, encoding="utf-8") as manual:
        for line in manual:
            if line.startswith(".TH "):
                match = re.search(r'"sommen-raster ([^"]+)"', line)
                return match.group(1) if match else f"unreadable {line.strip()!r}"
    return "no .TH line"


def test_versions_agree(binary, project_version, metainfo):
    found = {
        "sommen-raster --version": program_version(binary),
        "AppStream release": metainfo_version(metainfo),
        "debian/changelog": changelog_version(f"{SOURCE_DIR}/debian/changelog"),
        "manual page": manual_version(f"{SOURCE_DIR}/doc/sommen-raster.6"),
    }
    wrong = {where: seen for where, seen in found.items() if seen != project_version}
    assert not wrong, "\n".join(f"{where} says {seen}, CMakeLists.txt's project version is "
                                f"{project_version}" for where, seen in wrong.items())
