#!/usr/bin/env bash
# The upload progress panel with 2,000 files under a stream of progress events, in Node (no
# window needed).
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
# React as the shipped page has it: its development build times and diffs every render.
NODE_ENV=production npx tsx --tsconfig ../../web/tsconfig.json --require ../../bench/asset_stub.cjs ../../bench/upload_panel_bench.ts
