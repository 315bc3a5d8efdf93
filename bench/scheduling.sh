#!/usr/bin/env bash
# The scheduling screen's saves and a calendar row's checks, against the local service.
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
npx tsx --tsconfig ../../web/tsconfig.json --require ../../bench/asset_stub.cjs ../../bench/scheduling_bench.ts
