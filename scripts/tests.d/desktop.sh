#!/usr/bin/env bash
# The desktop host as a real window: under Xvfb, driven through WebKitWebDriver and real X input
# (xdotool), with a private D-Bus session bus (for the colour-scheme portal stand-in), and fresh
# HOME and XDG folders per test file. Works as root and without a display or a session bus.
set -euo pipefail
cd "$(dirname "$0")/../.."

for binary in build/host/nusakerja build/host/nusakerja_fake_portal build/host/nusakerja_close_window; do
  if [ ! -x "$binary" ]; then
    echo "desktop: $binary is missing; run \`make build\` first" >&2
    exit 1
  fi
done

e2e/desktop/headless-session.sh node --test --test-concurrency=1 e2e/desktop/
