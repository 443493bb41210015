#!/usr/bin/env bash
# Installs what the build needs, builds the dev preset and runs the unit and integration tests.
# Extra arguments go to ctest (e.g. ./test.sh -L unit). PRESET=asan ./test.sh runs the sanitised build.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
preset=${PRESET:-dev}
jobs=$(nproc)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
if [ $# -eq 0 ]; then
  set -- -LE 'soak|fuzz'
fi
ctest --preset "$preset" -j "$jobs" "$@"
