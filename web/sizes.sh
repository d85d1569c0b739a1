#!/bin/sh
# Prints the web build's download, each file and the total, raw and gzipped, and fails when the
# total gzipped passes the budget: a phone on a slow network must have the game in seconds.
# Usage: sizes.sh BUILD_DIR   (the folder holding pendlow.html and the files beside it)
set -eu
BUDGET=1280000   # bytes, gzipped as a web server sends them: the whole first visit (ten worlds of
                 # levels, their looks, pieces and sounds among it)
dir="$1"
total=0
totalRaw=0
for name in pendlow.html pendlow.js pendlow.wasm pendlow.data sw.js manifest.webmanifest icon-192.png icon-512.png privacy.html; do
  f="$dir/$name"
  [ -f "$f" ] || { echo "web sizes: $f is missing" >&2; exit 1; }
  raw=$(wc -c < "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  total=$((total + gz))
  totalRaw=$((totalRaw + raw))
  printf 'web size: %-22s %9d bytes, %9d gzipped\n' "$name" "$raw" "$gz"
done
printf 'web size: %-22s %9d bytes, %9d gzipped (%d KB; budget %d KB)\n' "download" "$totalRaw" "$total" \
  $(((total + 1023) / 1024)) $((BUDGET / 1024))
# A language's own fonts are fetched only by its players, after the page: not in the first visit.
for f in "$(dirname "$0")"/../resources/Fonts/*.otf; do
  [ -f "$f" ] || continue
  printf 'web size: %-22s %9d bytes, %9d gzipped (only in its language)\n' "$(basename "$f")" "$(wc -c < "$f")" \
    "$(gzip -9 -c "$f" | wc -c)"
done
if [ "$total" -gt "$BUDGET" ]; then
  echo "web sizes: the download is $total bytes gzipped, over the budget of $BUDGET" >&2
  exit 1
fi
