#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display exists, else the auto-player plays three
# levels headless and says where their result screens are. Extra arguments go to the game (see
# ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target pigmentus vellum-store
exe=build/release/src/app/pigmentus
if [ $# -gt 0 ]; then
  exec "$exe" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe"
fi
# No display: the auto-player plays three levels of a release run (consent, ads on the simulated
# network, analytics, remote values, all of the framework) into a throw-away data folder.
demo=$(mktemp -d "${TMPDIR:-/tmp}/pigmentus-demo.XXXXXX")
echo "No display: the auto-player plays three levels headless, answering every dialog with presses."
"$exe" --headless --autoplay 3 --data-dir "$demo/data" --screenshot-dir "$demo/screenshots"
echo "The result screens of the three levels are in $demo/screenshots"
echo "The analytics services' files (one JSON line per event) are in $demo/data/analytics:"
for f in "$demo"/data/analytics/*.jsonl; do
  [ -e "$f" ] && echo "  $(basename "$f"): $(wc -l <"$f") lines"
done
echo "The rest of what the framework kept (progress, ad totals, consent, remote values) is in"
echo "$demo/data; build/release/tools/vellum-store/vellum-store dump $demo/data prints it"
echo "(see README.md, \"Where each service keeps its files\")."
