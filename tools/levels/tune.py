#!/usr/bin/env python3
"""Tunes the generated levels to the difficulty curve: plays them with the average human player
through the validator, on the training attempts only (the held-out ones, which every check of the
curve uses, are never looked at here), with the upgrades its coins buy; moves each level's row of
tools/levels/tuning.json toward its target win rate, and writes the levels again. Run from the
repository root after a build, a few rounds at a time:
    python3 tools/levels/tune.py [--rounds R] [--human N] [--from L] [--to L]
The band the levels must keep is the validator's; the targets here sit inside it.
"""
import argparse
import csv
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

import make_levels

ROOT = pathlib.Path(__file__).resolve().parents[2]
VALIDATE = ROOT / "build" / "tools" / "validator" / "pendlow_validate"


def target(n):
    # The first world teaches; from the second on, each world opens gently, grows harder, and ends
    # on its hardest level, the finale; a world is on average a little harder than the one before.
    if n <= 5:
        return 0.95
    if n <= 10:
        return 0.82
    world, k = (n - 1) // 10 + 1, (n - 1) % 10 + 1
    if k == 1:
        return 0.88
    if k == 10:
        return 0.53
    mean = 0.79 - 0.02 * (world - 2)
    middle = (10 * mean - 0.88 - 0.53) / 8
    return middle + 0.035 * (5.5 - k)


def measure(humans, jobs):
    # A folder of this run's own: another tuner at work on the machine must not write its table here.
    out = pathlib.Path(tempfile.mkdtemp(prefix="pendlow-tune-")) / "curve.csv"
    run = subprocess.run([str(VALIDATE), "--resources", str(ROOT / "resources"), "--human", str(humans),
                          "--seeds", "train", "--players", "average", "--upgrades", "bought",
                          "--jobs", str(jobs), "--curve", str(out)], capture_output=True, text=True)
    expert = {}
    for line in run.stdout.splitlines():
        parts = line.split()
        results = [p for p in parts if p in ("won", "lost", "unfinished", "not-started")]
        if len(parts) >= 6 and parts[0].isdigit() and results:
            expert[int(parts[0])] = results[0] == "won"
    rows = {int(r["level"]): r for r in csv.DictReader(out.open())}
    shutil.rmtree(out.parent, ignore_errors=True)
    return rows, expert, run.stdout


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=1)
    ap.add_argument("--human", type=int, default=30)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--from", dest="first", type=int, default=6)
    ap.add_argument("--to", dest="last", type=int, default=make_levels.LAST)
    args = ap.parse_args()
    table = make_levels.tuning()
    for r in range(args.rounds):
        rows, expert, text = measure(args.human, args.jobs)
        off = 0
        for n in range(max(6, args.first), args.last + 1):
            row, t = rows.get(n), table[n]
            if row is None:
                continue
            win, top = float(row["average_win"]), float(row["average_top"])
            if not expert.get(n, False):
                # The expert must win every level: draw another layout, a little gentler.
                t["variant"] = t.get("variant", 0) + 1
                t["d"] = round(max(t["d"] - 0.05, 0.0), 3)
                off += 1
                continue
            # A finale must stand out as the hardest of its world.
            milestone_easy = n > 10 and n % 10 == 0 and win > target(n) + 0.1
            finale_easy = n % 10 == 0 and ("than the finale, level %d " % n) in text
            # A level whose top multiplier comes on most attempts pays the most too easily.
            top_easy = n > 10 and top > 0.5
            if row["average_verdict"] == "ok" and not milestone_easy and not finale_easy and not top_easy:
                continue  # a level in its band is kept as it is
            off += 1
            t["variant"] = t.get("variant", 0) + 1  # off its band: another layout, nudged toward its mark
            t["d"] = round(min(max(t["d"] + 0.6 * (win - target(n)) + (0.1 if finale_easy else 0), -1.0), 2.5), 3)
            if top > 0.25:
                t["finish"] = max(t["finish"] - 1, 0)
            elif top == 0 and float(row["median_multiplier"]) < 7 and t["finish"] < 10:
                t["finish"] += 1
            if t["d"] <= -1.0:
                t["variant"] = t.get("variant", 0) + 1  # as gentle as it goes: another layout of it
        make_levels.TUNING.write_text(json.dumps({str(n): table[n] for n in sorted(table)}, indent=1) + "\n")
        subprocess.run([sys.executable, str(pathlib.Path(__file__).with_name("make_levels.py"))], check=True)
        print("round %d: %d levels off the band or lost by the expert" % (r + 1, off), flush=True)


if __name__ == "__main__":
    main()
