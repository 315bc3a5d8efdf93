#!/usr/bin/env bash
# Runs the date tests (test files that say "Runs under several time zones") under a zone with
# daylight-saving changes, one without, and the one furthest ahead of UTC, where local-date
# slips show.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(grep -rl --include='*.test.ts' --include='*.test.tsx' \
  "Runs under several time zones" src | sort)
if [ "${#files[@]}" -eq 0 ]; then
  echo "test-timezones: no date tests found" >&2
  exit 1
fi

# JUNIT_DIR, when set, receives one JUnit report a zone.
for zone in America/New_York Africa/Lagos Pacific/Kiritimati; do
  echo "== TZ=$zone"
  reporters=(--reporter=dot)
  if [ -n "${JUNIT_DIR:-}" ]; then
    reporters+=(--reporter=junit "--outputFile.junit=$JUNIT_DIR/web-tz-${zone//\//-}.xml")
  fi
  TZ="$zone" npx vitest run "${reporters[@]}" "${files[@]}"
done
