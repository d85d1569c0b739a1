#!/usr/bin/env bash
# Builds the game and takes a portrait screenshot (540 x 960, high quality) of each screen that
# exists, headless: PNGs into the folder given (default: screenshots/).
#   scripts/screenshots.sh [OUT_DIR] [extra pendlow options, e.g. --debug-overlay]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/screenshots}"
shift || true
"$here/scripts/setup.sh" "$here/build" >/dev/null
mkdir -p "$out"
# Each screen: a name, the scene that shows it, and the time into the run of the shot.
shots=(
  "showcase Showcase 1.5"
  "loading Loading 0.5"
)
for shot in "${shots[@]}"; do
  read -r name scene at <<<"$shot"
  "$here/build/pendlow" --headless --seed 7 --quality 2 --scene "$scene" \
    --screenshot "$out/$name.png" --at "$at" "$@" >/dev/null
  echo "$out/$name.png"
done
