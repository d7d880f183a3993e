#!/usr/bin/env bash
# Starts the community server with the demo content and opens the desktop window on it.
# Without a display the server keeps running and serves the built front end for a browser.
# Ctrl+C stops everything.
set -euo pipefail
cd "$(dirname "$0")/.."

server=build/server/nusakerja-server
desktop=build/host/nusakerja
data=var/data
listen=127.0.0.1:8790
host=${listen%:*}
port=${listen##*:}

if [ ! -x "$server" ]; then
  echo "make run: $server is missing; run 'make build' first" >&2
  exit 1
fi

# A fresh database from the demo content, built aside and moved into place only when complete.
if [ ! -f "$data/nusakerja.sqlite" ]; then
  shopt -s nullglob
  demo=(data/demo/*.json)
  shopt -u nullglob
  mkdir -p var
  fresh=var/data.new
  rm -rf "$fresh"
  if [ ${#demo[@]} -eq 0 ]; then
    echo "make run: no demo content (data/demo/*.json) yet; starting with an empty database." >&2
    echo "          Delete var/ once the demo content exists to load it." >&2
    mkdir -p "$fresh"
    chmod 700 "$fresh"
  else
    for file in "${demo[@]}"; do
      "$server" import --data "$fresh" "$file"
    done
  fi
  mv "$fresh" "$data"
fi

mode=browser
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$desktop" ]; then
  mode=desktop
fi
args=(serve --listen "$listen" --data "$data")
if [ "$mode" = browser ]; then
  if [ ! -f dist/index.html ]; then
    echo "make run: dist/index.html is missing; run 'make build' first" >&2
    exit 1
  fi
  args+=(--static dist)
fi

server_pid=""
desktop_pid=""
stop_all() {
  trap - INT TERM EXIT
  if [ -n "$desktop_pid" ]; then kill -TERM "$desktop_pid" 2>/dev/null || true; fi
  if [ -n "$server_pid" ]; then kill -TERM "$server_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}
trap stop_all EXIT
trap 'stop_all; exit 130' INT TERM

"$server" "${args[@]}" &
server_pid=$!

# Wait until the server accepts connections (or has exited, e.g. because the port is taken).
for _ in $(seq 100); do
  if ! kill -0 "$server_pid" 2>/dev/null; then
    wait "$server_pid" || true
    server_pid=""
    echo "make run: the community server did not start (is $listen already in use?)" >&2
    exit 1
  fi
  if (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; then break; fi
  sleep 0.1
done

if [ "$mode" = desktop ]; then
  "$desktop" &
  desktop_pid=$!
  wait "$desktop_pid" || true
  desktop_pid=""
else
  echo
  echo "No display (or no desktop host build): open http://$listen/ in a browser."
  echo "Press Ctrl+C to stop."
  wait "$server_pid" || true
  server_pid=""
fi
