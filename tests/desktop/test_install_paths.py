"""`cmake --install` of a build puts exactly the expected files under a temporary DESTDIR."""
import os
import struct
import subprocess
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
        "share/doc/sommen-raster/CONTRIBUTING.md",
        *(f"share/doc/sommen-raster/doc/{name}" for name in (
            "architecture.md", "benchmarks.md", "terminals.md", "web-page.md", "window.md",
            "windows.md", "window.png", "web-page.png")),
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


def read_png(path, size):
    """The rows of RGB pixels of a PNG that should be size x size of 8-bit RGB, unfiltered as
    the icon script writes it, or a text that says what is wrong with it."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return "not a PNG"
    width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
    if (width, height, depth, kind) != (size, size, 8, 2):
        return f"{width} x {height}, depth {depth}, colour type {kind}"
    compressed, offset = b"", 8
    while offset < len(data):
        length, chunk = struct.unpack(">I4s", data[offset:offset + 8])
        if chunk == b"IDAT":
            compressed += data[offset + 8:offset + 8 + length]
        offset += 12 + length
    raw = zlib.decompress(compressed)
    stride = 1 + 3 * size
    if len(raw) != size * stride or any(raw[row * stride] for row in range(size)):
        return f"{len(raw)} bytes of unfiltered rows, not {size * stride}"
    return [[tuple(raw[row * stride + 1 + 3 * x:row * stride + 4 + 3 * x]) for x in range(size)]
            for row in range(size)]


def paint_svg(path, size):
    """The icon's SVG, rectangles of whole units, painted at one pixel a unit."""
    image = [[None] * size for _ in range(size)]
    for rect in ElementTree.parse(path).getroot().iter("{http://www.w3.org/2000/svg}rect"):
        x, y, w, h = (int(rect.get(k)) for k in ("x", "y", "width", "height"))
        colour = tuple(bytes.fromhex(rect.get("fill").lstrip("#")))
        for row in range(y, y + h):
            image[row][x:x + w] = [colour] * w
    return image


def cached_bindir(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_INSTALL_BINDIR:"):
                return line.split("=", 1)[1].strip()
    return "bin"


def test_install_paths(build):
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
        icons = os.path.join(destdir, "usr/share/icons/hicolor")
        pngs = {}
        for n in ICON_SIZES:
            path = os.path.join(icons, f"{n}x{n}/apps/sommen-raster.png")
            pngs[n] = read_png(path, n) if os.path.exists(path) else "missing"
            if isinstance(pngs[n], str):
                failures.append(f"{path}: {pngs[n]}")
        # The SVG is drawn on a grid of 64 units, so the 64-pixel PNG must be the same picture.
        svg = os.path.join(icons, "scalable/apps/sommen-raster.svg")
        if os.path.exists(svg) and not isinstance(pngs[64], str):
            painted = paint_svg(svg, 64)
            wrong = [(x, y) for y in range(64) for x in range(64) if painted[y][x] != pngs[64][y][x]]
            if wrong:
                failures.append(f"the 64 x 64 PNG differs from the SVG in {len(wrong)} pixels, "
                                f"the first at {wrong[0]}")
    assert not failures, "\n".join(failures)
