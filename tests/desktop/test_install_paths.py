#!/usr/bin/env python3
"""`cmake --install` of a build puts exactly the expected files under a temporary DESTDIR."""
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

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


def png_problem(path, size):
    """What is wrong with a PNG that should be size x size pixels of 8-bit RGB, or None."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return "not a PNG"
    width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
    if (width, height, depth, kind) != (size, size, 8, 2):
        return f"{width} x {height}, depth {depth}, colour type {kind}"
    pixels, offset = b"", 8
    while offset < len(data):
        length, chunk = struct.unpack(">I4s", data[offset:offset + 8])
        if chunk == b"IDAT":
            pixels += data[offset + 8:offset + 8 + length]
        offset += 12 + length
    rows = zlib.decompress(pixels)
    if len(rows) != size * (1 + 3 * size):
        return f"{len(rows)} bytes of pixels, not {size * (1 + 3 * size)}"
    return None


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
            problem = png_problem(path, n) if os.path.exists(path) else None
            if problem:
                failures.append(f"{path}: {problem}")
        svg = os.path.join(destdir, "usr/share/icons/hicolor/scalable/apps/sommen-raster.svg")
        if os.path.exists(svg):
            root = ElementTree.parse(svg).getroot()
            if root.tag != "{http://www.w3.org/2000/svg}svg" or not root.get("viewBox"):
                failures.append(f"{svg}: no SVG with a viewBox")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
