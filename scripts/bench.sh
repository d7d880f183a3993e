#!/usr/bin/env bash
# Runs every benchmark and prints its figures (no pass/fail thresholds).
set -euo pipefail
cd "$(dirname "$0")/.."
for bench in scripts/bench.d/*.sh; do
  [ -e "$bench" ] || continue
  printf '\n=== %s ===\n' "$(basename "$bench" .sh)"
  bash "$bench"
done
