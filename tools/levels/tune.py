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
    # A rise to level 15, then a slow fall; milestones every fifth level harder, a breather after.
    base = 0.78 if n <= 15 else 0.70 - 0.15 * (n - 16) / 84
    if n % 5 == 0:
        base -= 0.08
    elif n % 5 == 1 and n > 10:
        base += 0.06
    return base


def measure(humans, jobs):
    # A folder of this run's own: another tuner at work on the machine must not write its table here.
    out = pathlib.Path(tempfile.mkdtemp(prefix="pendlow-tune-")) / "curve.csv"
    run = subprocess.run([str(VALIDATE), "--resources", str(ROOT / "resources"), "--human", str(humans),
                          "--seeds", "train", "--players", "average", "--upgrades", "bought",
                          "--jobs", str(jobs), "--curve", str(out)], capture_output=True, text=True)
    expert = {}
    for line in run.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 6 and parts[0].isdigit() and parts[5] in ("won", "lost", "unfinished", "not-started"):
            expert[int(parts[0])] = parts[5] == "won"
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
            # Milestones must stand out as harder than the levels around them.
            milestone_easy = n >= 10 and n % 5 == 0 and win > target(n) + 0.1
            if row["average_verdict"] == "ok" and not milestone_easy:
                continue  # a level in its band is kept as it is
            off += 1
            t["d"] = round(min(max(t["d"] + 0.8 * (win - target(n)), -1.0), 2.5), 3)
            if top > 0.25:
                t["finish"] = max(t["finish"] - 1, 0)
            elif top == 0 and float(row["median_multiplier"]) < 7 and t["finish"] < 10:
                t["finish"] += 1
            if abs(win - target(n)) < 0.2 or t["d"] <= -1.0:
                t["variant"] = t.get("variant", 0) + 1  # near its mark: another layout of it
        make_levels.TUNING.write_text(json.dumps({str(n): table[n] for n in sorted(table)}, indent=1) + "\n")
        subprocess.run([sys.executable, str(pathlib.Path(__file__).with_name("make_levels.py"))], check=True)
        print("round %d: %d levels off the band or lost by the expert" % (r + 1, off), flush=True)


if __name__ == "__main__":
    main()
