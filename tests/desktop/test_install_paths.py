#!/usr/bin/env python3
"""`cmake --install` of a build puts exactly the expected files under a temporary DESTDIR."""
import os
import struct
import subprocess
import sys
import tempfile

PREFIX = "/usr"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
METAINFO_ID = "nl.sommen_raster.SommenRaster"


def expected_files(bindir):
    files = {
        f"{bindir}/sommen-raster",
        "share/man/man6/sommen-raster.6",
        "share/doc/sommen-raster/README.md",
        "share/applications/sommen-raster.desktop",
        "share/icons/hicolor/scalable/apps/sommen-raster.svg",
        f"share/metainfo/{METAINFO_ID}.metainfo.xml",
    }
    files |= {f"share/icons/hicolor/{n}x{n}/apps/sommen-raster.png" for n in ICON_SIZES}
    return {f"{PREFIX}/{path}".lstrip("/") for path in files}


def installed_files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


def cached_bindir(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_INSTALL_BINDIR:"):
                return line.split("=", 1)[1].strip()
    return "bin"


def main():
    build = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as destdir:
        env = dict(os.environ, DESTDIR=destdir)
        subprocess.run(["cmake", "--install", build, "--prefix", PREFIX], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        found = installed_files(destdir)
        wanted = expected_files(cached_bindir(build))
        for path in sorted(wanted - found):
            failures.append(f"missing: /{path}")
        for path in sorted(found - wanted):
            failures.append(f"not expected: /{path}")
        for n in ICON_SIZES:
            path = os.path.join(destdir, f"usr/share/icons/hicolor/{n}x{n}/apps/sommen-raster.png")
            if os.path.exists(path) and png_size(path) != (n, n):
                failures.append(f"{path}: a PNG of {png_size(path)}, not {n} x {n}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
