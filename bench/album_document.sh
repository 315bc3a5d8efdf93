#!/usr/bin/env bash
# The album document's round trip with the service's format, in Node (no window needed).
set -euo pipefail
cd "$(dirname "$0")/../tests/e2e"
npx tsx --tsconfig ../../web/tsconfig.json ../../bench/album_document_bench.ts
