#!/usr/bin/env python3
"""Serves a folder on http://127.0.0.1:PORT/ (make serve, make serve PORT=8080).

usage: serve.py FOLDER [PORT]    (PORT 0: any free port; the address is printed as the first
line; without PORT, the environment's PORT or 8000)

Each file goes out as the brotli (.br) or gzip (.gz) copy beside it where the client accepts
that encoding, with its own Content-Type, Vary: Accept-Encoding, and an ETag per copy. Names
that carry a hash of their content (name.0123abcd.ext) may be kept for a year; everything
else, index.html and the service worker first, is revalidated on every use.
"""

import email.utils
import errno
import hashlib
import http.server
import os
import re
import sys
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


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."
    protocol_version = "HTTP/1.1"  # connections kept open between a page's files

    def version_string(self):
        return "sommen-raster-serve"

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def log_message(self, *args):
        pass

    def local_path(self):
        """The file a request's path names inside the folder, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        parts = [p for p in path.split("/") if p and p != "."]
        if ".." in parts:
            return None
        local = os.path.join(self.folder, *parts)
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        return local if os.path.isfile(local) else None

    def answer(self, body):
        local = self.local_path()
        if local is None or local.endswith((".gz", ".br")):
            self.send_error(404, "Not Found")
            return
        name = os.path.basename(local)
        content_type = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        chosen, coding = local, None
        codings = accepted(self.headers.get("Accept-Encoding"))
        has_copies = any(os.path.isfile(local + suffix) for _, suffix in ENCODINGS)
        for candidate, suffix in ENCODINGS:
            if candidate in codings and os.path.isfile(local + suffix):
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
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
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


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    folder = sys.argv[1]
    port_text = sys.argv[2] if len(sys.argv) == 3 else os.environ.get("PORT") or "8000"
    try:
        port = int(port_text)
    except ValueError:
        sys.exit(f"serve.py: {port_text!r} is not a port number")
    Handler.folder = folder
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            sys.exit(f"serve.py: port {port} is in use; choose another, for instance "
                     f"make serve PORT={port + 1}")
        sys.exit(f"serve.py: cannot serve on port {port}: {e.strerror}")
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
