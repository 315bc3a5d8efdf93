#!/usr/bin/env bash
# The local service's album generation benchmark; needs no window.
set -euo pipefail
cd "$(dirname "$0")/../tests/service"
npx tsx ../../bench/album_jobs_bench.ts
