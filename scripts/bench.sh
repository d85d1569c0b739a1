#!/usr/bin/env bash
# The benchmark suite: builds bench/ in release in its own build folder (build-bench/), runs it
# and prints one table of figures measured in this run, each against its goal:
#
#   | figure | measured | goal | verdict |       (verdict: ok or MISSED)
#
# --json prints the same rows as one JSON array of
#   {"figure": ..., "value": ..., "unit": ..., "goal": ..., "ok": true|false}
# scripts/bench-draw.sh, when it is there, adds the drawing figures (it is called with the same
# --json flag and prints its rows only). The game's log goes to build-bench/bench.log.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
json=0
for arg in "$@"; do
  case "$arg" in
    --json) json=1 ;;
    *) echo "usage: $0 [--json]" >&2; exit 2 ;;
  esac
done

build="${PENDLOW_BENCH_BUILD:-$here/build-bench}"
jobs="${PENDLOW_BENCH_JOBS:-6}"
# Release at -O2: at -O3 GCC 12 reports a false overlap inside the standard library's string code,
# which the project's -Werror turns into a failed build.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DPENDLOW_BENCH=ON -DPENDLOW_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" --target pendlow_bench >&2

out="$build/bench.json"
"$build/pendlow_bench" --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json \
  >/dev/null 2>"$build/bench.log"

draw=""
if [ -f "$here/scripts/bench-draw.sh" ]; then
  if [ "$json" = 1 ]; then draw="$(bash "$here/scripts/bench-draw.sh" --json)"
  else draw="$(bash "$here/scripts/bench-draw.sh")"; fi
fi

DRAW="$draw" JSON="$json" python3 - "$out" <<'PY'
import json, os, sys

runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}

def counter(bench, name):
    b = runs.get(bench)
    if b is None or b.get("error_occurred"):
        raise SystemExit(f"bench: {bench} did not run: {b.get('error_message') if b else 'missing'}")
    return b[name]

rows = []
def row(figure, value, unit, goal=None, fmt="{:.1f}"):
    ok = goal is None or value <= goal
    rows.append({"figure": figure, "value": round(value, 3), "unit": unit, "goal": goal, "ok": ok, "fmt": fmt})

l30, long_ = "BM_PlayFrame_Level30", "BM_PlayFrame_LongLevel"
row("logic per play frame, level 30, mean (CPU)", counter(l30, "mean_us"), "µs", 25)
row("logic per play frame, level 30, 99th percentile (CPU)", counter(l30, "p99_us"), "µs", 50)
row("logic per play frame, level 30 ten times as long, mean (CPU)", counter(long_, "mean_us"), "µs")
row("logic per play frame, level 30 ten times as long, 99th percentile (CPU)", counter(long_, "p99_us"), "µs")
row("ten times as long ÷ level 30, mean per frame", counter(long_, "mean_us") / counter(l30, "mean_us"), "×", 1.3, "{:.2f}")
row("heap allocations per steady play frame, level 30, mean", counter(l30, "allocs_per_frame"), "allocations", 0, "{:.4f}")
row("heap allocations per steady play frame, level 30, most in one frame", counter(l30, "allocs_max"), "allocations", 0, "{:.0f}")
row("heap allocations per steady play frame, ten times as long, mean", counter(long_, "allocs_per_frame"), "allocations", 0, "{:.4f}")
row("heap allocations per steady play frame, ten times as long, most in one frame", counter(long_, "allocs_max"), "allocations", 0, "{:.0f}")
heavy = "BM_PlayFrame_HeaviestLevel"
hl = int(counter(heavy, "level"))
hw = f"level {hl}, the heaviest shipped ({int(counter(heavy, 'colliders'))} colliders, {int(counter(heavy, 'objects'))} objects)"
row(f"logic per play frame, {hw}, mean (CPU)", counter(heavy, "mean_us"), "µs", 25)
row(f"logic per play frame, level {hl}, 99th percentile (CPU)", counter(heavy, "p99_us"), "µs", 50)
row(f"heap allocations per steady play frame, level {hl}, mean", counter(heavy, "allocs_per_frame"), "allocations", 0, "{:.4f}")
row(f"heap allocations per steady play frame, level {hl}, most in one frame", counter(heavy, "allocs_max"), "allocations", 0, "{:.0f}")
for bench, what in ((l30, "level 30"), (heavy, f"level {hl}"), (long_, "ten times as long")):
    row(f"heap allocations in the first play of {what}, most in one frame of play", counter(bench, "first_allocs_max"),
        "allocations", 0, "{:.0f}")
row("level switch 1 → 2 (CPU, median)", counter("BM_LevelSwitch_1_2", "median_ms"), "ms", 2)
row("level switch 29 → 30 (CPU, median)", counter("BM_LevelSwitch_29_30", "median_ms"), "ms", 2)
row("cold start to the main menu, headless (CPU, median)", counter("BM_ColdStartToMenu", "median_ms"), "ms", 25)
frames = int(counter(l30, "frames"))

draw = os.environ.get("DRAW", "").strip()
if os.environ["JSON"] == "1":
    out = [{k: v for k, v in r.items() if k != "fmt"} for r in rows]
    if draw:
        out += json.loads(draw)
    print(json.dumps(out, indent=1, ensure_ascii=False))
else:
    print(f"Headless, no drawing; {frames} steady play frames of level 30 measured (the autoplay bot plays it,")
    print("its touches in play written down; three replays by Play Again make those same touches with nothing")
    print("else between frames, each ending exactly as the bot's run, and they are measured).")
    print()
    print("| figure | measured | goal | verdict |")
    print("|---|---|---|---|")
    for r in rows:
        goal = "—" if r["goal"] is None else (f"≤ {r['goal']} {r['unit']}" if r["goal"] else f"0 {r['unit']}")
        print(f"| {r['figure']} | {r['fmt'].format(r['value'])} {r['unit']} | {goal} | {'ok' if r['ok'] else 'MISSED'} |")
    if draw:
        print(draw)
PY
