#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display exists, else a headless demo that says
# what it did. Extra arguments go to the game (see ./run.sh --help).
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
exec "$exe" --headless --demo
