#!/usr/bin/env bash
# End-to-end tests of the front end in headless Debian Chromium, each worker against its own
# community server with the demo content. Expects `make build` (dist/ and the server binary).
# The HTML report with the screenshots lands in playwright-report/.
set -euo pipefail
cd "$(dirname "$0")/../.."

for needed in build/server/nusakerja-server dist/index.html data/demo/demo-content.json; do
  if [ ! -e "$needed" ]; then
    echo "e2e-browser: $needed is missing; run 'make build' first" >&2
    exit 1
  fi
done

exec npx playwright test -c e2e/playwright.config.ts "$@"
