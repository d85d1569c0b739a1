#!/usr/bin/env bash
# pendlow_validate on a copy of the resources with a malformed level 2 (an unknown template, a bad
# number, entries with too few tokens), a level 3 with a wall across the road, and level 4 taken
# away: every fault is named by resource, category, index and reason, the levels after the gap are
# reported, the other levels are still played, and the exit is non-zero with a summary.
set -u
validate="$1"
resources="$2"
blocked="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp -r "$resources" "$tmp/res"
rm "$tmp/res/Lvl/lvl_4.json"
cp "$blocked" "$tmp/res/Lvl/lvl_3.json"
cat >"$tmp/res/Lvl/lvl_2.json" <<'LEVEL'
{
  "segments": ["Road 0 0 0 0 1", "Road 0 0 10 0", "Road 0 0 20 0 1"],
  "obstacles": ["Wall_1 0 0 5 0", "Nope 0 0 10 0"],
  "coins": ["0 0.5 12 0", "0 0.5 1.5x 0"],
  "items": ["Item_Magnet 0 0.5"]
}
LEVEL
"$validate" --resources "$tmp/res" >"$tmp/out" 2>&1
code=$?
fail() { echo "FAIL: $*"; echo "--- output"; cat "$tmp/out"; exit 1; }
[ "$code" -eq 1 ] || fail "exit $code, not 1"
expect() { grep -Eq "$1" "$tmp/out" || fail "missing: $1"; }
expect "^  Lvl/lvl_2 +segments +1 +a segment entry is 'name px py pz ry sx' .* this one has 5 tokens; no road is laid there$"
expect "^  Lvl/lvl_2 +obstacles +1 +no template 'Obstacle_Nope' in the PrefabMapper$"
expect "^  Lvl/lvl_2 +coins +1 +'1\.5x' \(token 3\) is not a number$"
expect "^  Lvl/lvl_2 +items +0 +needs 5 tokens \(name px py pz ry\), this one has 3$"
[ "$(grep -c '^  Lvl/lvl_2 ' "$tmp/out")" -eq 4 ] || fail "not exactly the four faults of level 2"
expect "^error: Lvl/lvl_5\.json comes after the first missing level number"
expect "^ +2 +- +- +- +- +- +malformed "
expect "^ +1 +[0-9.]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +won "
expect "^ +3 +[0-9.]+ +[0-9]+ +1 +0 +0 +lost +[0-9]+ +-$"
expect "^pendlow_validate: FAILED: .*after a missing number.*; malformed: level 2; lost: level 3 \(3 checked\)$"

# The human players on the same copy, in two processes: the blocked level is never won and fails
# its band even on two attempts, the table and the plot are written, and a curve without the
# human players is refused.
"$validate" --resources "$tmp/res" --human 2 --jobs 2 --curve "$tmp/curve.csv" >"$tmp/out" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "with --human: exit $code, not 1"
expect "^the average player, 2 attempts a level \(holdout seeds, upgrades as bought\):$"
expect "^the slower player, 2 attempts a level"
expect "^the better player, 2 attempts a level"
expect "^ +1 +1/1 +100 % \(34-100\) .* ok *$"
expect "^ +3 +[0-9]+/[0-9]+ +0 % \(0-66\) .* failed +won 0 % \(0-66 %\), below 90 %$"
expect "^the average player: 1 level\(s\) failed: 3, "
expect "failed check\(s\) of the difficulty curve"
head -1 "$tmp/curve.csv" | grep -q '^level,cubes,coin_level,average_attempts,average_win,average_win_lo,average_win_hi,' ||
  fail "no curve table"
[ "$(wc -l <"$tmp/curve.csv")" -eq 3 ] || fail "the curve table should have levels 1 and 3"
[ -s "$tmp/curve.png" ] || fail "no curve plot"
"$validate" --resources "$tmp/res" --curve "$tmp/x.csv" >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "--curve without --human should be a usage error"
for bad in "--seeds nowhere" "--seeds 2" "--players average,clumsy" "--upgrades some" "--human 4096"; do
  # shellcheck disable=SC2086
  "$validate" --resources "$tmp/res" --human 1 $bad >"$tmp/out" 2>&1
  [ $? -eq 2 ] || fail "$bad should be a usage error"
done
echo "the malformed level and the gap are reported, and the human players' tables with them"

# A number too large for a double, and a category of the wrong type: each level is listed as
# malformed with the reason, not a crash.
for broken in '{"segments": ["Road 0 0 0 0 1", "Road 0 0 10 0 1"], "coins": [], "speed": 1e999}' \
              '{"segments": {"type": "Road"}, "type": 5}'; do
  printf '%s\n' "$broken" >"$tmp/res/Lvl/lvl_2.json"
  "$validate" --resources "$tmp/res" --level 2 >"$tmp/out" 2>&1
  code=$?
  [ "$code" -eq 1 ] || fail "exit $code, not 1, for $broken"
  expect "^ +2 +- +- +- +- +- +malformed "
  expect "^  Lvl/lvl_2 +(file +- +not valid JSON: .*number overflow|segments +- +expected a list of strings)"
done
echo "the malformed levels and the gap are reported"
