#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 as any static file server would; --isolated adds the cross-origin
isolation headers (COOP/COEP) under which a page may use threads."""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolated = False
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream'}

    def end_headers(self):
        # Always asked again, so a new build is seen at once (the service worker keeps the offline copy).
        self.send_header('Cache-Control', 'no-cache')
        if self.isolated:
            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
            self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        super().end_headers()

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8080, help='0 picks a free port')
    parser.add_argument('--isolated', action='store_true')
    parser.add_argument('--quiet', action='store_true')
    options = parser.parse_args()
    Handler.isolated = options.isolated
    handler = functools.partial(Handler, directory=options.folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', options.port), handler)
    server.quiet = options.quiet
    # The first line says where, so a caller that asked for port 0 can read it.
    print(f'serving {options.folder} on http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
