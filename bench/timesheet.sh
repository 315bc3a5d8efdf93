#!/usr/bin/env bash
# The Timesheet's month render and search keystroke, in Node (no window needed).
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
# React as the built page runs it (its development checks cost more than the page itself).
NODE_ENV=production npx tsx --tsconfig ../../web/tsconfig.json --require ../../bench/asset_stub.cjs ../../bench/timesheet_bench.ts
