#!/usr/bin/env bash
# Starts the community server with the demo content and opens the desktop window on it.
# Without a display the server keeps running and serves the built front end for a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "make run: the community server is not built yet" >&2
exit 1
