#!/usr/bin/env bash
# Runs a command in a desktop session of its own: a private D-Bus session bus (quiet, like the
# services it starts) and an Xvfb display. Needs no display or bus of the caller; works as root.
# Usage: e2e/desktop/headless-session.sh <command> [args...]
# XVFB_SERVER_ARGS replaces the X server's arguments (default: one 1600x1000 24-bit screen).
set -euo pipefail

bus=$(mktemp -d "${TMPDIR:-/tmp}/nusakerja-desktop-bus-XXXXXX")
dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus/socket" >/dev/null 2>&1 &
bus_pid=$!
cleanup() {
  kill "$bus_pid" 2>/dev/null || true
  wait "$bus_pid" 2>/dev/null || true
  rm -rf "$bus"
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -S "$bus/socket" ] && break
  sleep 0.1
done

unset DISPLAY WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus/socket"
xvfb-run -a -s "${XVFB_SERVER_ARGS:--screen 0 1600x1000x24}" "$@"
