#!/usr/bin/env bash
# Desktop host figures: the executable's size, cold start to first paint and idle memory of the
# host with its WebKit processes, measured under Xvfb (see e2e/desktop/measure-host.mjs).
set -euo pipefail
cd "$(dirname "$0")/../.."

host=build/host/nusakerja
if [ ! -x "$host" ]; then
  echo "host bench: $host is missing; run \`make build\` first" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/nusakerja-host-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

strip --strip-all -o "$work/nusakerja.stripped" "$host"
size=$(stat -c %s "$host")
stripped=$(stat -c %s "$work/nusakerja.stripped")
embedded=$(find dist -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
printf 'host binary: %s bytes as built (with debug information), %s bytes stripped\n' "$size" "$stripped"
printf 'front end embedded: %s files, %s bytes before Brotli compression\n' \
  "$(find dist -type f | wc -l)" "$embedded"

mkdir "$work/framebuffer"
XVFB_SERVER_ARGS="-screen 0 1600x1000x24 -fbdir $work/framebuffer" FRAMEBUFFER_DIR="$work/framebuffer" \
  e2e/desktop/headless-session.sh node e2e/desktop/measure-host.mjs
