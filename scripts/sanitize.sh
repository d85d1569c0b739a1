#!/usr/bin/env bash
# The test suite under clang's AddressSanitizer and UndefinedBehaviorSanitizer (vptr included),
# in a build of its own: only the test program and the game it starts are built, then CTest runs
# every test of that program, each in a process of its own. A report (a bad read or write, a
# leak, undefined behaviour) stops the test that made it, so a clean run is a passing one.
# Usage: scripts/sanitize.sh [build-dir]   (default build-clang/; PENDLOW_JOBS sets the jobs)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-clang}"
jobs="${PENDLOW_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "sanitize: clang is not installed (scripts/setup.sh installs clang and libclang-rt-14-dev as root)" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DPENDLOW_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel "$jobs" --target pendlow_tests
cd "$build"
# Every report ends its process with a failure, the undefined-behaviour ones with their stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --output-on-failure --parallel "$jobs" --timeout 900 -L suite -E '^tests\.one_process$'
