#!/usr/bin/env bash
# The Money area's page work under load, in Node (no window needed).
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
npx tsx --tsconfig ../../web/tsconfig.json --require ../../bench/asset_stub.cjs ../../bench/money_bench.ts
