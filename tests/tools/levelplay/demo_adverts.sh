#!/usr/bin/env bash
# Eight levels of the headless demo under the shipped advertising rules: at most three
# interstitials, none within the first two wins, each after a win and at least the least time
# apart, and every level still won.
set -u
program="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; echo "--- output"; cat "$tmp/out"; exit 1; }

"$program" --headless --demo --demo-levels 8 --demo-out "$tmp/shots" >"$tmp/out" 2>"$tmp/log"
code=$?
[ "$code" -eq 0 ] || fail "exit $code"
grep -q "^demo: 8 levels played, 8 won;" "$tmp/out" || fail "not eight levels won"
shown="$(sed -n 's/^demo: \([0-9]*\) interstitials\{0,1\} in [0-9]* s of session$/\1/p' "$tmp/out")"
[ -n "$shown" ] || fail "no count of interstitials"
[ "$shown" -le 3 ] || fail "$shown interstitials in eight levels"
[ "$(grep -c '^interstitial [0-9]*: after win' "$tmp/out")" -eq "$shown" ] || fail "the interstitial lines do not add up"
if grep -Eq '^interstitial [0-9]+: after win [0-2],' "$tmp/out"; then fail "an interstitial within the first two wins"; fi
# The least time between two, from the shipped rules.
between="$(sed -n 's/.*"minSecondsBetween": *\([0-9.]*\).*/\1/p' "$(dirname "$0")/../../../resources/Sdk/LocalAds.json")"
[ -n "$between" ] || fail "no least time in the shipped rules"
sed -n 's/^interstitial [0-9]*: after win [0-9]*, \([0-9]*\) s into the session$/\1/p' "$tmp/out" |
  awk -v gap="$between" 'NR > 1 && $1 - last < gap { bad = 1 } { last = $1 } END { exit bad }' ||
  fail "two interstitials closer than $between s"
echo "demo: $shown interstitials in eight levels"
