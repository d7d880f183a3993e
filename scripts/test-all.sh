#!/usr/bin/env bash
# Runs every test suite after `make build`: C++ (CTest), front end (types, lint, format, Vitest),
# end-to-end in headless Chromium against a real community server, the desktop host under Xvfb,
# and the Windows resource check. Stops at the first failing suite.
set -euo pipefail
cd "$(dirname "$0")/.."

step() { printf '\n=== %s ===\n' "$1"; }

step "C++ unit and integration tests (CTest)"
ctest --test-dir build --output-on-failure -j2

step "Front end: types, lint, format"
npx tsc --noEmit -p .
npx eslint .
npx prettier --check .

step "Front end: unit tests (Vitest)"
npx vitest run

for suite in scripts/tests.d/*.sh; do
  [ -e "$suite" ] || continue
  step "$(basename "$suite" .sh)"
  bash "$suite"
done
