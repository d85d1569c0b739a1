#!/usr/bin/env python3
"""Sums up the validator's curve per world: the first level's and the finale's win rate, the
world's mean with a 95 % Wilson interval over all its attempts, the share of attempts that
reached the top multiplier, and what the finale pays against the world's other levels. Reads the
CSV that `pendlow_validate --curve FILE` writes; prints a Markdown table.
    python3 tools/worlds/world_table.py docs/difficulty_curve.csv
"""
import csv
import math
import sys


def wilson(wins, n, z=1.96):
    if n == 0:
        return 0.0, 0.0
    p = wins / n
    d = 1 + z * z / n
    c = (p + z * z / (2 * n)) / d
    h = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / d
    return c - h, c + h


def main():
    rows = {int(r["level"]): r for r in csv.DictReader(open(sys.argv[1]))}
    print("| world | levels | first | finale | mean (95 % interval) | top share | a won finale pays / others |")
    print("|---|---|---|---|---|---|---|")
    for w in range(1, max(rows) // 10 + 1):
        levels = [n for n in range(10 * w - 9, 10 * w + 1) if n in rows]
        wins = sum(float(rows[n]["win_rate"]) * int(rows[n]["attempts"]) for n in levels)
        tops = sum(float(rows[n]["top_share"]) * int(rows[n]["attempts"]) for n in levels)
        n = sum(int(rows[k]["attempts"]) for k in levels)
        lo, hi = wilson(wins, n)
        # What a won level pays (its median), the finale against the mean of the others.
        others = [float(rows[k]["median_paid"]) for k in levels[:-1]]
        pays = float(rows[levels[-1]]["median_paid"]) / (sum(others) / len(others)) if others and sum(others) else 0
        print("| %d | %d-%d | %.0f %% | %.0f %% | %.0f %% (%.0f-%.0f) | %.0f %% | %.2f |" % (
            w, levels[0], levels[-1], 100 * float(rows[levels[0]]["win_rate"]), 100 * float(rows[levels[-1]]["win_rate"]),
            100 * wins / n, 100 * lo, 100 * hi, 100 * tops / n, pays))


if __name__ == "__main__":
    main()
