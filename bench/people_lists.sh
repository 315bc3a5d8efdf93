#!/usr/bin/env bash
# The People area's client list at scale, in Node (no window needed).
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
npx tsx ../../bench/people_lists_bench.ts
