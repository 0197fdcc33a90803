#!/usr/bin/python3
"""Serves the built page on 127.0.0.1 as a static host does: with the content types its
files need, and compressed with gzip where the browser accepts it. Prints the address to
open. Stops on Ctrl+C.

    serve.py SITE [PORT]    (PORT 0, or none: a free one)
"""
import functools
import gzip
import http.server
import io
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
}
# PNG is compressed already.
COMPRESSED = {".html", ".js", ".wasm", ".webmanifest"}


def accepts_gzip(header):
    """Whether an Accept-Encoding header takes gzip: named, or by *, at a weight above 0."""
    weights = {}
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        weight = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        if name:
            weights[name.strip().lower()] = weight
    return weights.get("gzip", weights.get("x-gzip", weights.get("*", 0.0))) > 0


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = TYPES
    # Each file's gzip, by path and modification time: made once, with no time stamp in
    # it, so that the same file always gives the same bytes.
    packed = {}

    def compressible_file(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        return path if os.path.splitext(path)[1] in COMPRESSED and os.path.isfile(path) else None

    def end_headers(self):
        # A cache between browser and host keeps each encoding apart.
        if self.compressible_file():
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def send_head(self):
        path = self.compressible_file()
        if path is None or not accepts_gzip(self.headers.get("Accept-Encoding")):
            return super().send_head()
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        if key not in Handler.packed:
            with open(path, "rb") as file:
                Handler.packed[key] = gzip.compress(file.read(), compresslevel=9, mtime=0)
        body = Handler.packed[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, format, *args):  # a quiet server: the address is all it says
        pass


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    handler = functools.partial(Handler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Мельдина: http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
