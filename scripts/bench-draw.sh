#!/usr/bin/env bash
# The drawing figures: builds the drawing benchmark in release in its own build folder and prints
# its rows (`| figure | measured | goal | verdict |`, no header), or a JSON array with --json.
# Every frame figure is a ratio to the plain instanced-cube program timed in the same run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PENDLOW_BENCH_DRAW_BUILD:-$root/build-bench-draw}"
# Release at -O2, as the game ships (GCC 12's -O3 raises a false alarm in the file code).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DPENDLOW_BENCH=ON -DPENDLOW_TESTS=OFF >/dev/null
cmake --build "$build" -j"${PENDLOW_JOBS:-6}" --target pendlow_draw_bench pendlow_cube_baseline pendlow >/dev/null
cd "$build"
bench=./bench/draw/pendlow_draw_bench
json=0
for arg in "$@"; do [ "$arg" = --json ] && json=1; done
# The cold start in a window needs an X display: a private Xvfb when xvfb-run is there (the
# figure then reads "not measured" without one).
if command -v xvfb-run >/dev/null 2>&1; then
  main="$(xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" --window ./pendlow "$@")"
else
  main="$("$bench" --window ./pendlow "$@")"
fi
# A phone's budget: its screen, the rasteriser held to two threads, the yardstick in the same run;
# and a slow one, one thread, where the adaptive quality has to step down.
phone="$(LP_NUM_THREADS=2 "$bench" --phone "$@")"
slow="$(LP_NUM_THREADS=1 "$bench" --slow "$@" 2>"$build/bench-draw-slow.log")"
if [ "$json" = 1 ]; then
  python3 -c 'import json, sys; print(json.dumps([r for a in sys.argv[1:] for r in json.loads(a)], indent=1, ensure_ascii=False))' \
    "$main" "$phone" "$slow"
else
  printf '%s\n%s\n%s\n' "$main" "$phone" "$slow"
fi
