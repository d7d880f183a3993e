#!/usr/bin/env bash
# Catalogue benchmarks (figures only): the vacancy filter over 5,000 records per keystroke, reassembling
# a 6 MiB PDF from 96 chunks (time and peak memory), and the time to the first drawn page of a
# demo e-book in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

npx rolldown features/catalogue/bench/catalogue.bench.ts --file "$work/catalogue-bench.mjs" \
  --platform node --format esm >/dev/null
node --expose-gc "$work/catalogue-bench.mjs"

npx vite build --config features/catalogue/bench/vite.harness.config.ts --outDir "$work/pdf" >/dev/null
node features/catalogue/bench/extract-book.mjs data/demo/demo-content.json \
  perpustakaan/bk-02-panduan-evaluasi-respons "$work/pdf/book.json"
node features/catalogue/bench/pdf-first-page.mjs "$work/pdf"
