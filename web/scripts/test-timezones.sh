#!/usr/bin/env bash
# Runs the date tests (test files with "date" in their name) under time zones with a
# daylight-saving change, none, and the furthest ahead of UTC, where local-date slips show.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find src -name '*date*.test.ts' -o -name '*date*.test.tsx' | sort)
if [ "${#files[@]}" -eq 0 ]; then
  echo "test-timezones: no date tests found" >&2
  exit 1
fi

for zone in America/New_York Africa/Lagos Pacific/Kiritimati; do
  echo "== TZ=$zone"
  TZ="$zone" npx vitest run --reporter=dot "${files[@]}"
done
