#!/usr/bin/env python3
"""A stand-in update host for the tests: serves the files below a folder over HTTP on a free
loopback port and prints the port; given a certificate and its key, over HTTPS. Beside a
served file NAME:
  NAME.redirect holds an address: the answer is a redirect (302) to it;
  NAME.status   holds a status code: the answer is that status with an error page;
  NAME.truncate the body is cut in half while the length header promises it all;
  NAME.slow     the answer waits that many seconds first;
  NAME.hold     NAME.asked is made once the request has come, and the answer waits while
                NAME.hold is there.
Each request for NAME adds a line to NAME.requests."""
import http.server
import os
import ssl
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path)
        with open(path + ".requests", "a") as requests:
            requests.write("GET\n")
        if os.path.exists(path + ".redirect"):
            self.send_response(302)
            self.send_header("Location", open(path + ".redirect").read())
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if os.path.exists(path + ".hold"):
            open(path + ".asked", "w").close()
            while os.path.exists(path + ".hold"):
                time.sleep(0.01)
        if os.path.exists(path + ".slow"):
            time.sleep(float(open(path + ".slow").read() or "30"))
        if os.path.exists(path + ".status"):
            code = int(open(path + ".status").read())
            body = b"<html><body>Error</body></html>"
            self.send_response(code)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if os.path.exists(path + ".truncate") and os.path.isfile(path):
            body = open(path, "rb").read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        super().do_GET()


def main():
    os.chdir(sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    if len(sys.argv) > 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
