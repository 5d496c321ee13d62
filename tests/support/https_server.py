#!/usr/bin/env python3
"""A small HTTPS server for the network tests, on 127.0.0.1 only.

Usage: https_server.py ROOT CERT KEY
Prints the port it listens on as the first line of standard output.

Every request's raw path is appended to ROOT/requests.log. A GET of /P answers:
- ROOT/P.next holds a name Q: the first request for P is answered as below, every
  later one as a request for /Q;
- ROOT/P.redirect exists: 302 to the address it holds;
- ROOT/P.stall exists: headers announcing 1000 bytes, 10 bytes of body, then silence
  until the client gives up; when it holds "silent", not even the headers are sent;
- ROOT/P.endless exists: 200 without a length, ROOT/P's bytes (or a block of "x")
  sent in chunks again and again until the client gives up;
- ROOT/P.chunked exists: 200 with ROOT/P's bytes in chunks, without a length;
- ROOT/P.trickle holds a pause in seconds: 200 with ROOT/P's length, its bytes one
  at a time with that pause before each;
- ROOT/P.fail-after holds N: after N answers for P, a 500 with a body;
- ROOT/P.status holds a code: that status with ROOT/P (or a short text) as body;
- ROOT/P exists as a file: 200 with its bytes;
- else 404 with a body.
The files are read at each request, so a test may change them at any time.
"""
import http.server
import os
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

ROOT = sys.argv[1]
counts = {}
requests_seen = {}
lock = threading.Lock()


def read(name):
    with open(name, "rb") as f:
        return f.read()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def chunk(self, data):
        self.wfile.write(b"%x\r\n" % len(data) + data + b"\r\n")
        self.wfile.flush()

    def chunked(self, body, endless):
        self.send_response(200)
        self.send_header("Transfer-Encoding", "chunked")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        block = body or b"x" * 65536
        try:
            while True:
                for start in range(0, len(block), 4096):
                    self.chunk(block[start:start + 4096])
                if not endless:
                    break
            self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()
        except (OSError, ssl.SSLError):
            pass  # the client has given up

    def trickle(self, body, pause):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        try:
            self.wfile.flush()
            for i in range(len(body)):
                time.sleep(pause)
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
        except (OSError, ssl.SSLError):
            pass

    def do_GET(self):
        with lock:
            with open(os.path.join(ROOT, "requests.log"), "ab") as log:
                log.write(self.path.encode("latin-1") + b"\n")
        rel = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/")
        base = os.path.normpath(os.path.join(ROOT, rel))
        if not base.startswith(os.path.normpath(ROOT) + os.sep):
            return self.answer(404, b"not here")
        if os.path.isfile(base + ".next"):
            with lock:
                requests_seen[base] = requests_seen.get(base, 0) + 1
                n = requests_seen[base]
            if n > 1:
                base = os.path.normpath(os.path.join(ROOT, read(base + ".next").decode().strip()))
        body = read(base) if os.path.isfile(base) else b""
        if os.path.isfile(base + ".redirect"):
            return self.answer(302, b"", [("Location", read(base + ".redirect").decode().strip())])
        if os.path.isfile(base + ".stall"):
            if read(base + ".stall").strip() == b"silent":
                time.sleep(60)
                return
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            time.sleep(60)
            return
        if os.path.isfile(base + ".endless"):
            return self.chunked(body, True)
        if os.path.isfile(base + ".chunked"):
            return self.chunked(body, False)
        if os.path.isfile(base + ".trickle"):
            return self.trickle(body, float(read(base + ".trickle")))
        if os.path.isfile(base + ".fail-after"):
            limit = int(read(base + ".fail-after"))
            with lock:
                counts[base] = counts.get(base, 0) + 1
                n = counts[base]
            if n > limit:
                return self.answer(500, b"<html>Interner Fehler</html>")
        if os.path.isfile(base + ".status"):
            code = int(read(base + ".status"))
            body = read(base) if os.path.isfile(base) else b"<html>status page</html>"
            return self.answer(code, body)
        if os.path.isfile(base):
            return self.answer(200, read(base))
        return self.answer(404, b"<html>Nicht gefunden</html>")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
