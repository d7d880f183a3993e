#!/usr/bin/env bash
# The cloud contract: one suite for the cloud services interface, run against the local adapter with
# a real community server that the suite starts itself, and against the Firebase adapter when
# FIREBASE_CONTRACT_CONFIG names Firebase emulators (skipped otherwise). Expects `make build`.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ ! -x build/server/nusakerja-server ]; then
  echo "cloud-contract: build/server/nusakerja-server is missing; run 'make build' first" >&2
  exit 1
fi

exec npx vitest run --config app/cloud/contract/vitest.config.ts "$@"
