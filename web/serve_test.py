#!/usr/bin/python3
"""serve.py as a browser and a cache see it: which Accept-Encoding gets gzip, with which
headers, and that what comes is the file itself, on a folder of the page's kinds of file.

    serve_test.py
"""
import functools
import gzip
import http.client
import importlib.util
import os
import tempfile
import threading
import unittest

found = importlib.util.spec_from_file_location("serve", os.path.join(os.path.dirname(__file__), "serve.py"))
serve = importlib.util.module_from_spec(found)
found.loader.exec_module(serve)

FILES = {
    "index.html": "<!DOCTYPE html><title>Мельдина</title>" + "<p>Шариков, всего:</p>" * 50,
    "page.js": "'use strict';\n" + "var x = 1;\n" * 200,
    "meldina.wasm": bytes(range(256)) * 20,
    "icons/16.png": b"\x89PNG\r\n\x1a\n" + bytes(100),
}

# (path asked, Accept-Encoding or None, gzip expected, Vary expected, the file sent)
CASES = [
    ("/", "gzip, deflate, br", True, True, "index.html"),
    ("/index.html", "gzip", True, True, "index.html"),
    ("/page.js", "br;q=1.0, gzip;q=0.8, *;q=0.1", True, True, "page.js"),
    ("/meldina.wasm", "GZIP", True, True, "meldina.wasm"),
    ("/meldina.wasm", "*", True, True, "meldina.wasm"),
    ("/meldina.wasm", None, False, True, "meldina.wasm"),
    ("/meldina.wasm", "identity", False, True, "meldina.wasm"),
    ("/meldina.wasm", "gzip;q=0", False, True, "meldina.wasm"),
    ("/meldina.wasm", "gzip;q=0, *", False, True, "meldina.wasm"),
    ("/meldina.wasm", "br", False, True, "meldina.wasm"),
    ("/page.js?v=2", "gzip", True, True, "page.js"),
    ("/icons/16.png", "gzip", False, False, "icons/16.png"),
]


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        for name, content in FILES.items():
            path = os.path.join(cls.site.name, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(content.encode() if isinstance(content, str) else content)
        handler = functools.partial(serve.Handler, directory=cls.site.name)
        cls.server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.site.cleanup()

    def get(self, method, path, encoding):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=30)
        connection.request(method, path, headers={"Accept-Encoding": encoding} if encoding else {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_encodings(self):
        for path, encoding, packed, varies, name in CASES:
            with self.subTest(path=path, accept_encoding=encoding):
                response, body = self.get("GET", path, encoding)
                with open(os.path.join(self.site.name, name), "rb") as file:
                    expected = file.read()
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), "gzip" if packed else None)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding" if varies else None)
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(gzip.decompress(body) if packed else body, expected)
                if packed:
                    self.assertLess(len(body), len(expected))

    def test_head_gives_the_headers_alone(self):
        got, _ = self.get("GET", "/page.js", "gzip")
        response, body = self.get("HEAD", "/page.js", "gzip")
        self.assertEqual(body, b"")
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        self.assertEqual(response.getheader("Content-Length"), got.getheader("Content-Length"))

    def test_same_bytes_every_time(self):
        first = self.get("GET", "/meldina.wasm", "gzip")[1]
        self.assertEqual(self.get("GET", "/meldina.wasm", "gzip")[1], first)


if __name__ == "__main__":
    unittest.main()
