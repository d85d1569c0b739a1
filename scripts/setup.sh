#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures and builds
# everything, or only the targets named.
# Usage: scripts/setup.sh [build-dir [target...]]   (PENDLOW_CMAKE_ARGS adds configure options;
# PENDLOW_JOBS sets how many compiles run at once, all cores when unset)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
targets=("${@:2}")
# shellcheck source=jobs.sh
. "$here/scripts/jobs.sh"

packages=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libopenal-dev libstb-dev fonts-dejavu-core xvfb xauth xdotool
  # The asset tools: sounds encoded by libvorbis, fonts cut by fonttools, PNGs squeezed by zlib
  # and Zopfli.
  libvorbis-dev libogg-dev python3 python3-fonttools zlib1g-dev libzopfli-dev
  # The game in a browser: emscripten builds it, Chromium plays it in the browser test.
  emscripten chromium chromium-driver
  # The readers' fuzz targets and the clang sanitizer build (scripts/fuzz.sh, README).
  clang libclang-rt-14-dev llvm
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "setup: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup: install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# The browser test's driver (playwright-core, pinned in the lock file), when node is there.
tests_web="$here/web/test"
if command -v npm >/dev/null 2>&1; then
  if [ ! -f "$tests_web/node_modules/.package-lock.json" ] || [ "$tests_web/package-lock.json" -nt "$tests_web/node_modules/.package-lock.json" ]; then
    (cd "$tests_web" && npm ci --no-audit --no-fund --silent)
  fi
else
  echo "setup: no npm; the browser test will be skipped" >&2
fi

# shellcheck disable=SC2086
cmake -S "$here" -B "$build" -G Ninja ${PENDLOW_CMAKE_ARGS:-} >/dev/null
if ((${#targets[@]})); then
  cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"
else
  cmake --build "$build" --parallel "$jobs"
fi
