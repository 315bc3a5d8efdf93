#!/usr/bin/env bash
# The album editor's spread canvas in the real window, under Xvfb, against the local studio service.
set -euo pipefail
# xvfb-run starts the X server through bench/display (see there).
export PATH="$(cd "$(dirname "$0")" && pwd)/display:$PATH"
build_dir=$(cd "${1:-build}" && pwd)
port=$(sed -n 's/^NOBRA_SERVICE_PORT:STRING=//p' "$build_dir/CMakeCache.txt")
cd "$(dirname "$0")/../tests/e2e"
NOBRA_BUILD_DIR="$build_dir" NOBRA_SERVICE_PORT="${port:-47800}" \
  xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- \
  npx tsx ../../bench/album_canvas_bench.ts 2> >(grep -vE "dbus-daemon|SpiRegistry|shader cache" >&2)
