#!/usr/bin/env bash
# The headless demo plays levels 1 to 3 through the game's own flow: a start and a result line per
# level, a 540 x 960 picture of each result panel, and the player's own folder left alone.
set -u
program="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/player"
fail() { echo "FAIL: $*"; echo "--- output"; cat "$tmp/out"; exit 1; }

PENDLOW_DATA_DIR="$tmp/player" "$program" --headless --demo --demo-levels 3 --demo-out "$tmp/shots" >"$tmp/out" 2>"$tmp/log"
code=$?
[ "$code" -eq 0 ] || fail "exit $code"
for n in 1 2 3; do
  grep -q "^level $n: started$" "$tmp/out" || fail "no start line for level $n"
  grep -Eq "^level $n: won, coins [0-9]+, multiplier [1-9][0-9]*, [0-9]+\.[0-9] s \(result panel .*/level_$n\.png\)$" "$tmp/out" ||
    fail "no result line for level $n"
  png="$tmp/shots/level_$n.png"
  [ -f "$png" ] || fail "no picture $png"
  # PNG signature, then the IHDR's width and height (big-endian) at bytes 16 to 23.
  head -c 8 "$png" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a$' || fail "$png is not a PNG"
  size="$(od -An -j16 -N8 -tu1 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$size" = "540x960" ] || fail "$png is $size"
done
# Next paid every level and moved on: the third level's result follows the second's.
[ "$(grep -c ': won,' "$tmp/out")" -eq 3 ] || fail "not three won levels"
grep -q "^demo: 3 levels played, 3 won; screenshots in $tmp/shots$" "$tmp/out" || fail "no summary naming the folder"
[ -z "$(ls -A "$tmp/player")" ] || fail "the demo wrote into the player's folder: $(ls -A "$tmp/player")"
echo "demo: 3 levels won, 3 pictures"
