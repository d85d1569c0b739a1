#!/usr/bin/env bash
# Sets up, builds the game (only the program: `scripts/test.sh` builds the tests, tools and
# benchmarks) and runs it: in a window where there is a display, otherwise the headless demo:
# the autoplay bot plays levels 1 to 3, with a picture of each result panel in demo/.
# PENDLOW_JOBS sets how many compiles run at once (all cores when unset); arguments go to the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build" pendlow
if [ -n "${DISPLAY:-}" ]; then
  # The window (540 x 960, resizable); the program itself falls back to headless if the display
  # cannot give it one.
  exec "$here/build/pendlow" "$@"
fi
exec "$here/build/pendlow" --headless --demo "$@"
