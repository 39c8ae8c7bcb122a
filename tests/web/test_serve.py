"""The site as the build leaves it and `make serve` sends it: a gzip -9 and a brotli copy beside
each file they make smaller, each the file itself once unpacked; the copy a client accepts, with
the file's own Content-Type, Vary and ETag; revalidation for the page and its service worker, a
year only for names that carry their content's hash; PORT=… honoured, and a busy port or a bad
PORT told in one Dutch line. Nothing outside the folder and no dotfiles go out; short Dutch error
pages; slow and idle connections closed, the threads bounded, a burst kept waiting in the listen
queue; a browser's aborted fetch no reason to write anything on the terminal."""

import gzip
import http.client
import http.server
import importlib.util
import os
import re
import select
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time

from harness.browser import SERVE
from harness.waiting import expect, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))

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


def serve_module():
    """scripts/serve.py itself, for the bounds it keeps."""
    spec = importlib.util.spec_from_file_location("serve", SERVE)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


THREADS = serve_module().THREADS
HALF_HEADER = b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-"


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

    def threads(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            return int(re.search(r"^Threads:\s*(\d+)", f.read(), re.M).group(1))

    def listen_queue(self):
        """The connections waiting in the server's listen queue for it to accept them."""
        local = f"0100007F:{self.port:04X}"
        with open("/proc/net/tcp") as f:
            for line in f.readlines()[1:]:
                fields = line.split()
                if fields[1] == local and fields[3] == "0A":  # listening
                    return int(fields[4].split(":")[1], 16)
        raise AssertionError(f"nothing listens on {self.port}")

    def connect(self):
        return socket.create_connection(("127.0.0.1", self.port), timeout=30)

    def exchange(self, request):
        """What the server answers to request (bytes as they are) before it closes: with a
        reset where it closes with some of the request unread, after its answer."""
        answer = b""
        with self.connect() as connection:
            connection.sendall(request)
            try:
                while chunk := connection.recv(65536):
                    answer += chunk
            except ConnectionResetError:
                pass
        head, _, body = answer.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        headers = {key.lower(): value for key, value in
                   (line.split(": ", 1) for line in lines[1:])}
        return int(lines[0].split()[1]), headers, body

    def close(self):
        """Stops the server; returns what it wrote on stderr."""
        os.killpg(self.process.pid, 15)
        self.process.wait(timeout=10)
        return self.process.stderr.read()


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
        # If-None-Match, whether it names the copy the client has
        etag = headers["etag"]
        for tags, status in ((etag, 304), ("*", 304), (f"W/{etag}", 304),
                             (f'"other", {etag}', 304), (f'W/"other",W/{etag}', 304),
                             ('"other"', 200), ('W/"other"', 200), (etag[:-2] + '"', 200)):
            again = server.get(path, **{"Accept-Encoding": "br", "If-None-Match": tags})
            expect(again[0] == status, f"{path} with If-None-Match {tags}: {again[0]}")
    status, headers, _ = server.get("/sommen-raster.0123abcd89.wasm")
    expect(status == 200 and "max-age=31536000" in headers.get("cache-control", ""),
           f"a hashed name: {status} {headers.get('cache-control')}")
    for path in ("/nothing-here.js", "/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd",
                 "/%2E%2E/%2E%2E/etc/passwd", "/..%2f..%2fetc%2fpasswd", "/%252e%252e/etc/passwd",
                 "/..\\..\\etc\\passwd", "//etc/passwd", "/index.html%00.js",
                 "http://127.0.0.1/../../etc/passwd", "/index.html.br"):
        expect(server.get(path)[0] == 404, f"{path} served")


def check_inside_folder(server, site, outside):
    """Only regular files whose real path lies in the folder, and no dotfiles."""
    with open(os.path.join(outside, "secret.txt"), "w") as f:
        f.write("secret")
    os.symlink(outside, os.path.join(site, "outdir"))
    os.symlink(os.path.join(outside, "secret.txt"), os.path.join(site, "secret.txt"))
    os.symlink("index.html", os.path.join(site, "inlink.html"))
    os.makedirs(os.path.join(site, ".hidden"))
    os.makedirs(os.path.join(site, "sub"))
    for name in (".htaccess", ".hidden/page.txt", "sub/.env", "note.txt"):
        with open(os.path.join(site, name), "w") as f:
            f.write("note")
    os.symlink(os.path.join(outside, "secret.txt"), os.path.join(site, "note.txt.br"))
    os.mkfifo(os.path.join(site, "pipe.txt"))
    index = read(os.path.join(site, "index.html"))
    # path, Accept-Encoding, status, body
    for path, accept, status, body in (
            ("/outdir/secret.txt", "", 404, None), ("/outdir/", "", 404, None),
            ("/secret.txt", "", 404, None), ("/.htaccess", "", 404, None),
            ("/%2ehtaccess", "", 404, None), ("/.hidden/page.txt", "", 404, None),
            ("/sub/.env", "", 404, None), ("/pipe.txt", "", 404, None),
            ("/inlink.html", "", 200, index), ("/note.txt", "br", 200, b"note")):
        got = server.get(path, **{"Accept-Encoding": accept})
        expect(got[0] == status, f"{path}: {got[0]}")
        expect(b"secret" not in got[2], f"{path}: {got[2][:80]!r}")
        expect(body is None or got[2] == body, f"{path}: {got[2][:80]!r}")


def check_error_pages(server):
    """Short pages in Dutch, where http.server has English ones."""
    long_name = b"/" + b"a" * 70000
    many_headers = b"".join(b"X-%d: a\r\n" % n for n in range(101))
    for request, status in (
            (b"GET /nothing-here.js HTTP/1.1\r\nHost: x\r\n\r\n", 404),
            (b"BREW / HTTP/1.1\r\nHost: x\r\n\r\n", 501),
            (b"GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % long_name, 414),
            (b"GET / HTTP/1.1\r\nX-Long: %s\r\n\r\n" % long_name, 431),
            (b"GET / HTTP/1.1\r\n%s\r\n" % many_headers, 431),
            (b"HELLO\r\n\r\n", 400), (b"GET / HTTP/2.0\r\n\r\n", 505),
            (b"GET / HTTP/x.y\r\n\r\n", 400)):
        what = request[:24]
        got, headers, body = server.exchange(request)
        expect(got == status, f"{what}: {got}")
        for english in ("Error response", *http.server.BaseHTTPRequestHandler.responses[status]):
            expect(english.encode() not in body, f"{what}: {body!r}")
        expect(b'lang="nl"' in body and str(status).encode() in body and len(body) < 300,
               f"{what}: {body!r}")
        expect(headers.get("content-type") == "text/html; charset=utf-8",
               f"{what}: {headers.get('content-type')}")
    got, _, body = server.exchange(b"HEAD /nothing-here.js HTTP/1.1\r\nHost: x\r\n\r\n")
    expect(got == 404 and not body, f"HEAD of a missing file: {got} {body!r}")


def reset(connection):
    """Closes connection as a browser that stops a fetch: at once, with a reset."""
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    connection.close()


def check_aborted_fetches(server, site):
    """A fetch the browser stops, in the middle of the head or of the file, ends quietly; the
    file is larger than any socket buffer, so the server is still writing it then."""
    with open(os.path.join(site, "big.txt"), "wb") as f:
        f.write(b"0123456789abcdef" * (1 << 20))
    for what, request in (("in its head", HALF_HEADER),
                          ("in its file", b"GET /big.txt HTTP/1.1\r\nHost: x\r\n\r\n")):
        connection = socket.socket()
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        connection.settimeout(30)
        connection.connect(("127.0.0.1", server.port))
        connection.sendall(request)
        wait_for(f"a thread for the fetch stopped {what}", lambda: server.threads() > 1)
        if b"big" in request:
            expect(connection.recv(16).startswith(b"HTTP/1.1 200"), "no answer for big.txt")
        reset(connection)
        wait_for(f"the fetch stopped {what} to end", lambda: server.threads() == 1)


def wait_closed(connection, drip=b"", bound=20.0):
    """Drips bytes of drip, one each tenth of a second, until the server closes connection;
    returns what it sent and whether it closed it within bound seconds."""
    answer = b""
    deadline = time.monotonic() + bound
    while time.monotonic() < deadline:
        try:
            if drip:
                connection.sendall(drip[:1])
                drip = drip[1:]
            if select.select([connection], [], [], 0.1)[0]:
                chunk = connection.recv(65536)
                if not chunk:
                    return answer, True
                answer += chunk
        except (BrokenPipeError, ConnectionResetError):
            return answer, True
    return answer, False


def check_slow_clients(site):
    """With a short timeout: a connection that idles or sends its request too slowly is closed
    soon after it, even one that sends a byte more often than the timeout."""
    server = Server([sys.executable, SERVE, site, "0"],
                    env=dict(os.environ, SOMMEN_SERVE_TIMEOUT="0.5"))
    try:
        full = b"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
        # what the client sends at once, what it drips after, whether an answer comes first
        for what, at_once, drip, answered in (
                ("a silent connection", b"", b"", False),
                ("half a header", HALF_HEADER, b"", False),
                ("a byte every tenth of a second", b"", b"GET / HTTP/1.1\r\nX: " + b"a" * 400,
                 False),
                ("an idle connection after an answer", full, b"", True)):
            with server.connect() as connection:
                connection.sendall(at_once)
                answer, closed = wait_closed(connection, drip)
            expect(closed, f"{what}: still open after 20 s")
            expect(answer.startswith(b"HTTP/1.1 200") == answered, f"{what}: {answer[:40]!r}")
        expect(server.get("/")[0] == 200, "no answer after the slow clients")
    finally:
        errors = server.close()
    expect(not errors, f"the server wrote {errors!r}")


def check_thread_bound(site):
    """A burst of connections that send half a header each: THREADS of them get a thread,
    the rest wait in the listen queue, and all are answered in turn once they finish."""
    server = Server([sys.executable, SERVE, site, "0"],
                    env=dict(os.environ, SOMMEN_SERVE_TIMEOUT="120"))
    waiting = 100
    connections = []
    try:
        for _ in range(THREADS + waiting):
            connections.append(server.connect())
            connections[-1].sendall(HALF_HEADER)
        # One connection more than THREADS is accepted, waiting for a thread to be free.
        wait_for("the connections to be taken or queued",
                 lambda: server.threads() > THREADS + 1
                 or server.listen_queue() >= waiting - 1, timeout=60)
        expect(server.threads() <= THREADS + 1,
               f"{server.threads()} threads for {len(connections)} connections")
        expect(server.listen_queue() >= waiting - 1,
               f"{server.listen_queue()} in the listen queue, not {waiting - 1}")
        for connection in connections:
            connection.sendall(b"Encoding: br\r\nConnection: close\r\n\r\n")
        for n, connection in enumerate(connections):
            response = http.client.HTTPResponse(connection)
            response.begin()
            expect(response.status == 200, f"connection {n}: {response.status}")
            response.read()
            connection.close()
    finally:
        for connection in connections:
            connection.close()
        errors = server.close()
    expect(not errors, f"the server wrote {errors!r}")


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


def refusals(site, port_text):
    """serve.py's one line of stderr on PORT=port_text, as an argument and from the
    environment."""
    for command, env in (([sys.executable, SERVE, site, port_text], None),
                         ([sys.executable, SERVE, site], dict(os.environ, PORT=port_text))):
        result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=20)
        lines = result.stderr.splitlines()
        expect(result.returncode == 1, f"status {result.returncode} on port {port_text!r}")
        expect(len(lines) == 1 and "poort" in lines[0], f"on port {port_text!r}: {result.stderr!r}")
        expect(not result.stdout, f"printed {result.stdout!r}")
        yield lines[0]


def check_busy_port(site):
    for port in (0, 65535):
        with socket.socket() as taken:
            try:
                taken.bind(("127.0.0.1", port))
                taken.listen()
            except OSError:  # 65535 taken already: as good
                pass
            port = taken.getsockname()[1] or port
            for line in refusals(site, str(port)):
                expect(str(port) in line and "bezet" in line, f"on a busy port: {line!r}")
                suggested = re.search(r"PORT=(\d+)$", line)
                expect(suggested and 1 <= int(suggested[1]) <= 65535
                       and int(suggested[1]) != port, f"on busy port {port}: {line!r}")


def check_bad_ports(site):
    for text in ("99999", "65536", "-1", "\u0663\u0660\u0660\u0660\u0660\u0660", "80x", "8 0"):
        for line in refusals(site, text):
            expect(repr(text) in line and "Traceback" not in line, f"on port {text!r}: {line!r}")


def test_serve(site, screens):
    check_copies(site)
    with tempfile.TemporaryDirectory(prefix="sommen-serve-") as temp:
        copy = os.path.join(temp, "site")
        shutil.copytree(site, copy)
        shutil.copy(os.path.join(copy, "sommen-raster.wasm"),
                    os.path.join(copy, "sommen-raster.0123abcd89.wasm"))
        outside = os.path.join(temp, "outside")
        os.makedirs(outside)
        server = Server([sys.executable, SERVE, copy, "0"])
        try:
            check_encodings(server, copy)
            check_caching(server)
            check_inside_folder(server, copy, outside)
            check_error_pages(server)
            check_aborted_fetches(server, copy)
        finally:
            errors = server.close()
        expect(not errors, f"the server wrote {errors!r}")
    check_slow_clients(site)
    check_thread_bound(site)
    check_make_serve()
    check_busy_port(site)
    check_bad_ports(site)
