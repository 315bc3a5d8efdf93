#!/usr/bin/env bash
# The Bookings screen with 5,000 seeded bookings, in the real window under Xvfb.
set -euo pipefail
build_dir=$(cd "${1:-build}" && pwd)
cd "$(dirname "$0")/../tests/e2e"
NOBRA_BUILD_DIR="$build_dir" xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- \
  npx tsx ../../bench/bookings_board_bench.ts 2> >(grep -vE "dbus-daemon|SpiRegistry|shader cache" >&2)
