#!/usr/bin/env bash
# The album designer's layout suggestions and its undo snapshots, in Node (no window needed).
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
npx tsx --tsconfig ../../web/tsconfig.json ../../bench/album_layout_bench.ts
