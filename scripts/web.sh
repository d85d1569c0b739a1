#!/usr/bin/env bash
# Builds the game for the browser (emscripten) into BUILD-DIR (default build-web) and prints the
# download's sizes. Usage: scripts/web.sh [build-dir]   (after scripts/setup.sh)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-web}"
# shellcheck source=jobs.sh
. "$here/scripts/jobs.sh"
if ! command -v emcmake >/dev/null 2>&1; then
  echo "web: emscripten is not installed (scripts/setup.sh installs it as root)" >&2
  exit 1
fi
# emscripten's optimiser needs Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
log="$build/web-build.log"
if ! cmake --build "$build" --parallel "$jobs" >"$log" 2>&1; then
  cat "$log" >&2
  echo "web: the build failed" >&2
  exit 1
fi
# What a player downloads, gzipped.
sh "$here/web/sizes.sh" "$build"
