#!/usr/bin/env bash
# The rate card's search over a large catalog and the import dialog showing 20 chosen slides.
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
npx tsx --tsconfig ../../web/tsconfig.json --require ../../bench/asset_stub.cjs ../../bench/ratecard_bench.ts
