#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display exists, else the auto-player plays three
# levels headless and says where their result screens are. Extra arguments go to the game (see
# ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target pigmentus
exe=build/release/src/app/pigmentus
if [ $# -gt 0 ]; then
  exec "$exe" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe"
fi
# No display: the auto-player plays three levels into a throw-away data folder.
demo=$(mktemp -d "${TMPDIR:-/tmp}/pigmentus-demo.XXXXXX")
"$exe" --headless --autoplay 3 --data-dir "$demo/data" --screenshot-dir "$demo/screenshots"
echo "The result screens of the three levels are in $demo/screenshots"
