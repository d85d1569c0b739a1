#!/usr/bin/env bash
# Sets up, builds and runs the game: in a window where there is a display, otherwise the
# headless autoplay demo for a few seconds with its summary.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
if [ -n "${DISPLAY:-}" ] && "$here/build/pendlow" --help | grep -q -- "--window"; then
  exec "$here/build/pendlow" "$@"
fi
exec "$here/build/pendlow" --headless --seconds "${PENDLOW_DEMO_SECONDS:-8}" "$@"
