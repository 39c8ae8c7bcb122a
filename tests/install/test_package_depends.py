"""The Debian package depends on what its desktop entry needs: the entry starts the window,
which SDL2 draws, loaded at run time where no shared-library scan of the binary can see it."""

import os
import re
import subprocess

from harness.waiting import expect

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read(*parts):
    with open(os.path.join(SOURCE_DIR, *parts), encoding="utf-8") as source:
        return source.read()


def binary_paragraph_field(control, field):
    """A field of debian/control's binary package, its continuation lines joined."""
    paragraph = next(p for p in control.split("\n\n") if p.startswith("Package:"))
    match = re.search(rf"^{field}:(.*(?:\n[ \t].*)*)", paragraph, re.MULTILINE)
    return match.group(1) if match else ""


def package_names(relation):
    """The package names of a relation field, alternatives included, without versions."""
    return {re.split(r"[\s(:\[<]", alt.strip())[0]
            for part in relation.split(",") for alt in part.split("|") if alt.strip()}


def loaded_library():
    """The SDL2 the speaker and the window load on Linux: CMakeLists.txt gives them its name."""
    match = re.search(r"^set\(SOMMEN_SDL2_LIBRARY (\S+)\)", read("CMakeLists.txt"), re.MULTILINE)
    expect(match is not None, "no SOMMEN_SDL2_LIBRARY in CMakeLists.txt")
    return match.group(1)


def owning_package(soname):
    """The Debian package that holds a shared library, as this machine has it installed."""
    found = subprocess.run(["dpkg-query", "-S", f"*/{soname}"], capture_output=True, text=True)
    expect(found.returncode == 0, f"no installed package holds {soname}: {found.stderr}")
    owners = {line.split(":")[0] for line in found.stdout.splitlines()
              if line.rstrip().endswith("/" + soname)}
    expect(len(owners) == 1, f"{soname} is held by {owners or 'no package'}")
    return owners.pop()


def test_package_depends():
    control = read("debian", "control")
    depends = package_names(binary_paragraph_field(control, "Depends"))
    exec_line = re.search(r"^Exec=(.*)$", read("data", "sommen-raster.desktop"), re.MULTILINE)
    expect(exec_line is not None and "--window" in exec_line.group(1).split(),
           "the desktop entry no longer starts the window: what does it need now?")
    package = owning_package(loaded_library())
    expect(package in depends,
           f"{package} (for SDL2) is not in the package's Depends: {sorted(depends)}")
