"""The site as the build leaves it and `make serve` sends it: a gzip -9 and a brotli copy beside
each file they make smaller, each the file itself once unpacked; the copy a client accepts, with
the file's own Content-Type, Vary and ETag; revalidation for the page and its service worker, a
year only for names that carry their content's hash; PORT=… honoured, and a busy port told in
one line."""

import gzip
import http.client
import os
import shutil
import socket
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.browser import SERVE, run_page_test  # noqa: E402
from harness.waiting import expect  # noqa: E402

SOURCE = os.path.join(HERE, "..", "..")
# What must shrink: the text and the program; PNGs are compressed already.
MUST_SHRINK = (".html", ".js", ".wasm", ".webmanifest", ".svg")
TYPES = {"index.html": "text/html; charset=utf-8",
         "sommen-raster.js": "text/javascript; charset=utf-8",
         "sommen-raster.wasm": "application/wasm",
         "manifest.webmanifest": "application/manifest+json",
         "service-worker.js": "text/javascript; charset=utf-8",
         "icon-512.png": "image/png", "favicon.ico": "image/x-icon",
         "icon.svg": "image/svg+xml"}


def unbrotli(data):
    return subprocess.run(["brotli", "-d", "-c"], input=data, check=True,
                          capture_output=True).stdout


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check_copies(site):
    names = [n for n in os.listdir(site) if not n.endswith((".gz", ".br"))]
    expect("service-worker.js" in names, f"no service worker in {names}")
    for name in names:
        data = read(os.path.join(site, name))
        for suffix, unpack in ((".gz", gzip.decompress), (".br", unbrotli)):
            path = os.path.join(site, name + suffix)
            if not os.path.exists(path):
                expect(not name.endswith(MUST_SHRINK), f"no {name}{suffix}")
                continue
            packed = read(path)
            expect(unpack(packed) == data, f"{name}{suffix} is not {name}")
            expect(len(packed) < len(data), f"{name}{suffix} is no smaller")
            if suffix == ".gz":
                expect(packed[8] == 2, f"{name}.gz not packed at the highest level")


class Server:
    def __init__(self, command, cwd=None, env=None):
        self.process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True,
                                        start_new_session=True)
        self.url = self.process.stdout.readline().strip()
        expect(self.url.startswith("http://127.0.0.1:"), f"the server printed {self.url!r}")
        self.port = int(self.url.rstrip("/").rsplit(":", 1)[1])

    def get(self, path, **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response.status, {k.lower(): v for k, v in response.getheaders()}, body

    def close(self):
        os.killpg(self.process.pid, 15)
        self.process.wait(timeout=10)


def check_encodings(server, site):
    # Accept-Encoding, what comes back
    for accept, coding in (("br", "br"), ("gzip, deflate, br", "br"), ("gzip", "gzip"),
                           ("br;q=0, gzip", "gzip"), ("identity", None), ("", None),
                           ("*", "br"), ("gzip;q=0, br;q=0", None)):
        for name in ("index.html", "sommen-raster.wasm", "sommen-raster.js"):
            status, headers, body = server.get("/" + name, **{"Accept-Encoding": accept})
            expect(status == 200, f"{name} with {accept!r}: {status}")
            expect(headers.get("content-encoding") == coding,
                   f"{name} with {accept!r}: {headers.get('content-encoding')}")
            expect(headers["content-type"] == TYPES[name], f"{name}: {headers['content-type']}")
            expect("accept-encoding" in headers.get("vary", "").lower(), f"{name}: no Vary")
            raw = read(os.path.join(site, name))
            unpacked = {"br": unbrotli, "gzip": gzip.decompress, None: bytes}[coding](body)
            expect(unpacked == raw, f"{name} with {accept!r}: not the file")
    for name, want in TYPES.items():
        status, headers, _ = server.get("/" + name, **{"Accept-Encoding": "br, gzip"})
        expect(status == 200 and headers["content-type"] == want,
               f"{name}: {status} {headers.get('content-type')}")


def check_caching(server):
    for path in ("/", "/index.html", "/service-worker.js", "/sommen-raster.wasm"):
        status, headers, _ = server.get(path, **{"Accept-Encoding": "br"})
        expect(headers.get("cache-control") == "no-cache",
               f"{path}: {headers.get('cache-control')}")
        again = server.get(path, **{"Accept-Encoding": "br", "If-None-Match": headers["etag"]})
        expect(again[0] == 304 and not again[2], f"{path} revalidated: {again[0]}")
        # Another encoding is another body, with a tag of its own.
        other = server.get(path, **{"Accept-Encoding": "gzip", "If-None-Match": headers["etag"]})
        expect(other[0] == 200, f"{path} in gzip against the brotli copy's tag: {other[0]}")
    status, headers, _ = server.get("/sommen-raster.0123abcd89.wasm")
    expect(status == 200 and "max-age=31536000" in headers.get("cache-control", ""),
           f"a hashed name: {status} {headers.get('cache-control')}")
    for path in ("/nothing-here.js", "/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd",
                 "/index.html.br"):
        expect(server.get(path)[0] == 404, f"{path} served")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def check_make_serve():
    """make serve PORT=… (the site already built: make is told not to build it again)."""
    port = free_port()
    server = Server(["make", "--no-print-directory", "-s", "-o", "web", "serve", f"PORT={port}"],
                    cwd=SOURCE)
    try:
        expect(server.port == port, f"make serve PORT={port} served on {server.port}")
        status, headers, _ = server.get("/", **{"Accept-Encoding": "gzip, br"})
        expect(status == 200 and headers.get("content-encoding") == "br",
               f"make serve: {status} {headers.get('content-encoding')}")
    finally:
        server.close()


def check_busy_port(site):
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        port = taken.getsockname()[1]
        for command, env in (([sys.executable, SERVE, site, str(port)], None),
                             ([sys.executable, SERVE, site], dict(os.environ, PORT=str(port)))):
            result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=20)
            lines = result.stderr.splitlines()
            expect(result.returncode == 1, f"status {result.returncode} on a busy port")
            expect(len(lines) == 1 and str(port) in lines[0] and "in use" in lines[0],
                   f"on a busy port: {result.stderr!r}")
            expect(not result.stdout, f"printed {result.stdout!r}")


def main(site, screens):
    check_copies(site)
    with tempfile.TemporaryDirectory(prefix="sommen-serve-") as temp:
        copy = os.path.join(temp, "site")
        shutil.copytree(site, copy)
        shutil.copy(os.path.join(copy, "sommen-raster.wasm"),
                    os.path.join(copy, "sommen-raster.0123abcd89.wasm"))
        server = Server([sys.executable, SERVE, copy, "0"])
        try:
            check_encodings(server, copy)
            check_caching(server)
        finally:
            server.close()
    check_make_serve()
    check_busy_port(site)


if __name__ == "__main__":
    run_page_test(main)
