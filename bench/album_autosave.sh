#!/usr/bin/env bash
# One album autosave with 40 history entries in the real window, under Xvfb.
set -euo pipefail
# xvfb-run starts the X server through bench/display (see there).
export PATH="$(cd "$(dirname "$0")" && pwd)/display:$PATH"
build_dir=$(cd "${1:-build}" && pwd)
cd "$(dirname "$0")/../tests/e2e"
NOBRA_BUILD_DIR="$build_dir" xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- \
  npx tsx ../../bench/album_autosave_bench.ts 2> >(grep -vE "dbus-daemon|SpiRegistry|shader cache" >&2)
