#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs one of them for longer than CTest does.
# Usage: scripts/fuzz.sh TARGET [SECONDS]   one target (default 60 s), e.g. scripts/fuzz.sh level 600
#        scripts/fuzz.sh --build            only build (scripts/test.sh does this where clang is)
#        scripts/fuzz.sh --list             the targets
# New inputs that reach new code go to build-fuzz/corpus/TARGET (seeded from tests/fuzz/corpus/
# TARGET, which is never changed); a crash or a failed check is written to build-fuzz/findings/
# TARGET/ and ends the run with a non-zero status. Minimise one with
#   build-fuzz/pendlow_fuzz_TARGET -minimize_crash=1 -runs=10000 FILE
# and commit it to tests/fuzz/corpus/TARGET/ with the fix.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PENDLOW_FUZZ_BUILD:-$here/build-fuzz}"
targets="$(sed -n 's/^  \([a-z]*\) [A-Za-z]*\.cpp.*/\1/p' "$here/tests/fuzz/FuzzTargets.cmake")"

usage() { sed -n '4,6p' "$0" | sed 's/^# //' >&2; exit 2; }
[ $# -ge 1 ] || usage
if [ "$1" = "--list" ]; then
  echo "$targets"
  exit 0
fi
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang is not installed (scripts/setup.sh installs clang and libclang-rt-14-dev as root)" >&2
  exit 1
fi
# Several runs at once share one build: PENDLOW_FUZZ_NO_BUILD=1 skips it.
if [ -z "${PENDLOW_FUZZ_NO_BUILD:-}" ] || [ "$1" = "--build" ]; then
  # shellcheck source=jobs.sh
  . "$here/scripts/jobs.sh"
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDLOW_FUZZ=ON >/dev/null
  cmake --build "$build" --parallel "$jobs"
fi
[ "$1" = "--build" ] && exit 0

target="$1"
seconds="${2:-60}"
if ! grep -qx "$target" <<<"$targets"; then
  echo "fuzz: no target '$target'; the targets are:" $targets >&2
  exit 2
fi
corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
log="$build/fuzz-$target.log"
status=0
(cd "$findings" && "$build/pendlow_fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$here/tests/fuzz/corpus/$target") >"$log" 2>&1 || status=$?
# The last status line and the totals: executions, coverage, what was found.
grep -E '^#[0-9]+' "$log" | tail -1 || true
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
found="$(find "$findings" -type f | wc -l)"
echo "fuzz: $target ran ${seconds}s: $found finding(s) in $findings (log: $log)"
if [ "$status" -ne 0 ]; then
  grep -E 'ERROR|runtime error|check failed|SUMMARY' "$log" | head -20 >&2 || true
fi
exit "$status"
