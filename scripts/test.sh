#!/usr/bin/env bash
# Sets up, builds everything and runs every test; ends with CTest's summary line.
# PENDLOW_JOBS sets how many compiles and tests run at once (all cores when unset).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=jobs.sh
. "$here/scripts/jobs.sh"
"$here/scripts/setup.sh" "$here/build"
# The web build for the browser test, where emscripten and Chromium are installed.
if command -v emcmake >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then
  "$here/scripts/web.sh" "$here/build-web"
else
  echo "test: no emscripten or Chromium; the browser test is skipped"
fi
# The readers' fuzz targets for CTest's fuzz.* tests, where clang is installed.
if command -v clang++ >/dev/null 2>&1; then
  "$here/scripts/fuzz.sh" --build >"$here/build/fuzz-build.log" 2>&1 || { cat "$here/build/fuzz-build.log" >&2; exit 1; }
else
  echo "test: no clang; the fuzz tests are skipped"
fi
# The suite once more under clang's address and undefined-behaviour sanitizers, in build-clang/.
if command -v clang++ >/dev/null 2>&1; then
  start=$SECONDS
  "$here/scripts/sanitize.sh" "$here/build-clang" >"$here/build/sanitize.log" 2>&1 || { tail -n 200 "$here/build/sanitize.log" >&2; echo "test: the sanitizer suite failed (build/sanitize.log)" >&2; exit 1; }
  echo "test: the sanitizer suite passed in $((SECONDS - start)) s ($(grep -o '[0-9]* tests failed out of [0-9]*' "$here/build/sanitize.log" | tail -n 1))"
else
  echo "test: no clang; the sanitizer suite is skipped"
fi
cd "$here/build"
ctest --output-on-failure --parallel "$jobs" --timeout 600
