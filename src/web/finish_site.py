#!/usr/bin/env python3
"""Finishes the built site: tells the loader the .wasm's size, writes its service worker with
the site's version and its files' SHA-256, then a gzip -9 (.gz) and a brotli (.br) copy beside
every file they make smaller, for servers that send such copies as they are (make serve,
nginx's gzip_static and brotli_static).

usage: finish_site.py SITE-FOLDER SERVICE-WORKER-TEMPLATE [BROTLI]
"""

import gzip
import hashlib
import json
import os
import re
import subprocess
import sys

WORKER = "service-worker.js"
LOADER = "loader.js"
WASM = "sommen-raster.wasm"
WASM_BYTES = re.compile(rb"const kWasmBytes = \d+;")
COPIES = (".gz", ".br")


def site_files(site):
    return sorted(name for name in os.listdir(site)
                  if os.path.isfile(os.path.join(site, name)) and not name.endswith(COPIES)
                  and name != WORKER)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_if_changed(path, data):
    """Leaves a file that is already right untouched, so that its date still says so."""
    if os.path.exists(path) and read(path) == data:
        return
    with open(path, "wb") as f:
        f.write(data)


def write_loader(site):
    """The loader's progress counts the .wasm's own bytes, whatever the server's compression."""
    path = os.path.join(site, LOADER)
    text = read(path)
    size = os.path.getsize(os.path.join(site, WASM))
    filled, count = WASM_BYTES.subn(b"const kWasmBytes = %d;" % size, text, count=1)
    if count != 1:
        sys.exit(f"{path} has no kWasmBytes for the .wasm's size")
    write_if_changed(path, filled)


def write_worker(site, template):
    files = site_files(site)
    digest = hashlib.sha256()
    hashes = {}
    for name in files:
        data = read(os.path.join(site, name))
        digest.update(name.encode() + b"\0" + data + b"\0")
        hashes[name] = hashlib.sha256(data).hexdigest()
    with open(template, encoding="utf-8") as f:
        text = f.read()
    # The folder itself is what a visit asks for first: the page.
    text = text.replace("@VERSION@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", json.dumps({"./": hashes["index.html"], **hashes}, indent=2))
    write_if_changed(os.path.join(site, WORKER), text.encode())


def compress(site, brotli):
    for name in site_files(site) + [WORKER]:
        path = os.path.join(site, name)
        data = read(path)
        packed = {".gz": gzip.compress(data, 9, mtime=0),
                  ".br": subprocess.run([brotli, "-c", "-q", "11", "-w", "24"], input=data,
                                        check=True, capture_output=True).stdout}
        for suffix, copy in packed.items():
            if len(copy) < len(data):
                write_if_changed(path + suffix, copy)
            elif os.path.exists(path + suffix):
                os.remove(path + suffix)
    # Copies of files that are gone would be served in their place.
    for name in os.listdir(site):
        if name.endswith(COPIES) and not os.path.exists(os.path.join(site, name[:-3])):
            os.remove(os.path.join(site, name))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    site, template = sys.argv[1], sys.argv[2]
    brotli = sys.argv[3] if len(sys.argv) > 3 else "brotli"
    write_loader(site)
    write_worker(site, template)
    compress(site, brotli)


if __name__ == "__main__":
    main()
