#!/usr/bin/env python3
"""Serves a folder on http://127.0.0.1:PORT/ (make serve, make serve PORT=8080).

usage: serve.py FOLDER [PORT]    (PORT 0: any free port; the address is printed as the first
line; without PORT, the environment's PORT or 8000)

Each file goes out as the brotli (.br) or gzip (.gz) copy beside it where the client accepts
that encoding, with its own Content-Type, Vary: Accept-Encoding, and an ETag per copy. Names
that carry a hash of their content (name.0123abcd.ext) may be kept for a year; everything
else, index.html and the service worker first, is revalidated on every use.

Only regular files whose real path lies inside FOLDER go out, and no dotfiles. A connection
gets SOMMEN_SERVE_TIMEOUT seconds (default 5) for each request, its wait for it included, and
at most THREADS connections are served at once; the others wait in the listen queue.
"""

import email.utils
import errno
import hashlib
import html
import http.server
import io
import itertools
import math
import os
import re
import socket
import sys
import threading
import time
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".json": "application/json",
    ".webmanifest": "application/manifest+json", ".wasm": "application/wasm",
    ".svg": "image/svg+xml", ".png": "image/png", ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
}
# Brotli first: it is the smaller.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
HASHED_NAME = re.compile(r"\.[0-9a-f]{8,}\.[a-z0-9]+$")
LONG_LIFE = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"
# A browser opens six connections to a host; this leaves room for many tabs and test runs,
# while a flood of connections that never finish their request holds a few MB at most.
THREADS = 128
TIMEOUT = 5.0

ERROR_TEXTS = {
    400: "Dit verzoek begrijpt de server niet.",
    404: "Dit bestand is er niet.",
    414: "Dit adres is te lang.",
    431: "De kopregels van dit verzoek zijn te lang.",
    501: "Deze server kent alleen GET en HEAD.",
    505: "Deze versie van HTTP kent de server niet.",
}
ERROR_PAGE = ('<!DOCTYPE html>\n<html lang="nl"><meta charset="utf-8">'
              "<title>Fout {code}</title><p>{text} (fout {code})</p></html>\n")


def accepted(header):
    """The content codings an Accept-Encoding header accepts (q above 0)."""
    codings = {}
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name:
            codings[name.strip().lower()] = quality
    star = codings.get("*", 0.0)
    return {coding for coding, _ in ENCODINGS if codings.get(coding, star) > 0}


def names_tag(header, etag):
    """Whether an If-None-Match header names the copy tagged etag: "*" names any, and a weak
    tag W/"x" counts as "x" (weak comparison, as revalidation asks)."""
    tags = re.findall(r'\*|(?:W/)?"[^"]*"', header or "")
    return any(tag == "*" or tag.removeprefix("W/") == etag for tag in tags)


class RequestClock(io.RawIOBase):
    """A connection's reads, each given only what is left of the time its request may take:
    a client that sends a byte now and then cannot keep a thread, as it could where each
    read had the whole timeout again."""

    def __init__(self, connection, seconds):
        self.connection, self.seconds = connection, seconds
        self.restart()

    def restart(self):
        self.deadline = time.monotonic() + self.seconds

    def readable(self):
        return True

    def readinto(self, buffer):
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError("request too slow")
        self.connection.settimeout(left)
        try:
            return self.connection.recv_into(buffer)
        finally:
            self.connection.settimeout(self.seconds)  # for the answer's writes


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."
    protocol_version = "HTTP/1.1"  # connections kept open between a page's files
    # A request too garbled to name its version still gets a status line with its error page,
    # where HTTP/0.9, the default, would send the page bare.
    default_request_version = "HTTP/1.0"
    timeout = TIMEOUT

    def version_string(self):
        return "sommen-raster-serve"

    def setup(self):
        super().setup()
        self.rfile.close()
        self.clock = RequestClock(self.connection, self.timeout)
        self.rfile = io.BufferedReader(self.clock)

    def handle_one_request(self):
        # The wait for a request counts, so an idle connection is closed in time too.
        self.clock.restart()
        super().handle_one_request()

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def log_message(self, *args):
        pass

    def send_error(self, code, message=None, explain=None):
        """A short page in Dutch; the connection is closed after it, as a request that went
        wrong may have left the rest of its bytes unread."""
        text = ERROR_TEXTS.get(code, "Dat lukt niet.")
        page = ERROR_PAGE.format(code=code, text=html.escape(text)).encode()
        self.close_connection = True
        self.send_response(code)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(page)))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Connection", "close")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(page)

    def servable(self, path):
        """Whether path is a regular file whose real path lies inside the folder, by no
        hidden name: a symlink that leads out of the folder is not followed."""
        root = os.path.realpath(self.folder)
        inside = os.path.relpath(os.path.realpath(path), root)
        return os.path.isfile(path) and not any(
            part.startswith(".") for part in inside.split(os.sep))

    def local_path(self):
        """The file a request's path names inside the folder, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        parts = [p for p in path.split("/") if p and p != "."]
        # Dotfiles (.htaccess) and ".." alike; a NUL no file name holds.
        if any(p.startswith(".") for p in parts) or "\0" in path:
            return None
        local = os.path.join(self.folder, *parts)
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        return local if self.servable(local) else None

    def answer(self, body):
        local = self.local_path()
        if local is None or local.endswith((".gz", ".br")):
            self.send_error(404)
            return
        name = os.path.basename(local)
        content_type = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        chosen, coding = local, None
        codings = accepted(self.headers.get("Accept-Encoding"))
        has_copies = any(self.servable(local + suffix) for _, suffix in ENCODINGS)
        for candidate, suffix in ENCODINGS:
            if candidate in codings and self.servable(local + suffix):
                chosen, coding = local + suffix, candidate
                break
        stat = os.stat(chosen)
        tag = hashlib.sha1(f"{chosen}:{stat.st_size}:{stat.st_mtime_ns}".encode()).hexdigest()
        etag = f'"{tag[:20]}"'
        headers = [("Content-Type", content_type), ("ETag", etag),
                   ("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True)),
                   ("Cache-Control", LONG_LIFE if HASHED_NAME.search(name) else REVALIDATE),
                   ("X-Content-Type-Options", "nosniff")]
        if has_copies:
            headers.append(("Vary", "Accept-Encoding"))
        if coding:
            headers.append(("Content-Encoding", coding))
        if names_tag(self.headers.get("If-None-Match"), etag):
            self.send_response(304)
            for key, value in headers:
                if key not in ("Content-Type", "Content-Encoding"):
                    self.send_header(key, value)
            self.end_headers()
            return
        with open(chosen, "rb") as f:
            data = f.read()
        self.send_response(200)
        for key, value in headers:
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)


class Server(http.server.ThreadingHTTPServer):
    """At most THREADS connections at once; the rest wait in a listen queue long enough for a
    burst, where a queue of five made every seventh connection wait a second for its SYN to be
    sent again."""

    request_queue_size = socket.SOMAXCONN

    def __init__(self, address, handler):
        self.slots = threading.BoundedSemaphore(THREADS)
        super().__init__(address, handler)

    def process_request(self, request, client_address):
        self.slots.acquire()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()

    def handle_error(self, request, client_address):
        # A browser that stops a fetch or closes its tab resets the connection: no fault here.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def port_number(text):
    """The port text names (0 to 65535, in ASCII digits), or None."""
    if re.fullmatch(r"[0-9]{1,5}", text) and int(text) <= 65535:
        return int(text)
    return None


def free_port_near(port):
    """A port near a busy one that this user can take now, to suggest instead."""
    for candidate in itertools.chain(range(port + 1, 65536), range(port - 1, 1023, -1)):
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", candidate))
                return candidate
            except OSError:
                pass
    return 0


def request_timeout():
    """The seconds each request gets (SOMMEN_SERVE_TIMEOUT: the tests shorten it)."""
    text = os.environ.get("SOMMEN_SERVE_TIMEOUT") or str(TIMEOUT)
    try:
        seconds = float(text)
    except ValueError:
        seconds = math.nan
    if not 0 < seconds < math.inf:
        sys.exit(f"serve.py: SOMMEN_SERVE_TIMEOUT={text!r} is geen aantal seconden")
    return seconds


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    folder = sys.argv[1]
    port_text = sys.argv[2] if len(sys.argv) == 3 else os.environ.get("PORT") or "8000"
    port = port_number(port_text)
    if port is None:
        sys.exit(f"serve.py: {port_text!r} is geen poortnummer; kies er een van 1 tot en met "
                 "65535, of 0 voor een vrije poort")
    Handler.folder = folder
    Handler.timeout = request_timeout()
    try:
        server = Server(("127.0.0.1", port), Handler)
    except OSError as e:
        if e.errno in (errno.EADDRINUSE, errno.EACCES):
            taken = "is bezet" if e.errno == errno.EADDRINUSE else "is alleen voor root"
            sys.exit(f"serve.py: poort {port} {taken}; kies een andere, bijvoorbeeld "
                     f"make serve PORT={free_port_near(port)}")
        sys.exit(f"serve.py: kan niet luisteren op poort {port}: {e.strerror}")
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
