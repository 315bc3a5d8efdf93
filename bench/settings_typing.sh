#!/usr/bin/env bash
# Saves sent while typing into a studio settings text block, against the local service.
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
npx tsx --tsconfig ../../web/tsconfig.json --require ../../bench/asset_stub.cjs ../../bench/settings_typing_bench.ts
