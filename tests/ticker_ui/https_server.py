#!/usr/bin/env python3
"""A one-file HTTPS server on 127.0.0.1 for the ticker's download tests.

Serves BODY at /tickertext/ticker.txt (404 elsewhere), optionally after a delay, without a
Content-Length, or with another status. Writes its port to PORT_FILE once it listens and the
request headers it saw to LOG.
"""
import argparse
import http.server
import os
import ssl
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--body", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--delay", type=float, default=0.0)
    parser.add_argument("--no-length", action="store_true")
    parser.add_argument("--status", type=int, default=200)
    args = parser.parse_args()

    with open(args.body, "rb") as f:
        body = f.read()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            with open(args.log, "a") as log:
                log.write(self.requestline + "\n" + str(self.headers) + "\n")
            if args.delay > 0:
                time.sleep(args.delay)
            if self.path != "/tickertext/ticker.txt":
                self.send_error(404)
                return
            self.send_response(args.status)
            self.send_header("Content-Type", "text/plain")
            if args.no_length:
                self.send_header("Connection", "close")
                self.close_connection = True
            else:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass

        def log_message(self, *unused):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    tmp = args.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(tmp, args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
