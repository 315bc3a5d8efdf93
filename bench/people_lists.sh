#!/usr/bin/env bash
# The People area's client list at scale: merging and search in Node (no window needed), then
# scrolling the list in the real window under Xvfb against the local studio service.
set -euo pipefail
# xvfb-run starts the X server through bench/display (see there).
export PATH="$(cd "$(dirname "$0")" && pwd)/display:$PATH"
build_dir=$(cd "${1:-build}" && pwd)
port=$(sed -n 's/^NOBRA_SERVICE_PORT:STRING=//p' "$build_dir/CMakeCache.txt")
cd "$(dirname "$0")/../tests/e2e"
npx tsx ../../bench/people_lists_bench.ts
NOBRA_BUILD_DIR="$build_dir" NOBRA_SERVICE_PORT="${port:-47800}" \
  xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- \
  npx tsx ../../bench/people_scroll_bench.ts 2> >(grep -vE "dbus-daemon|SpiRegistry|shader cache|GNOME_KEYRING" >&2)
