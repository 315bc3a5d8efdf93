#!/usr/bin/env bash
# The page's upload engine under load, in Node (no window needed).
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
npx tsx ../../bench/upload_queue_bench.ts
