#!/usr/bin/env bash
# Community server: live-listener fan-out latency, commit rate and sign-in latency over loopback.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=build/server/nusakerja-server-bench
if [ ! -x "$bench" ]; then
  cmake --build build --target nusakerja-server-bench
fi
"$bench" "$@"
