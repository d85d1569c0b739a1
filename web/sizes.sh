#!/bin/sh
# Prints the web build's download, each file and the total, raw and gzipped.
# Usage: sizes.sh BUILD/pendlow   (the path without its extension)
set -eu
base="$1"
total=0
totalRaw=0
for ext in html js wasm data; do
  f="$base.$ext"
  [ -f "$f" ] || { echo "web sizes: $f is missing" >&2; exit 1; }
  raw=$(wc -c < "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  total=$((total + gz))
  totalRaw=$((totalRaw + raw))
  printf 'web size: %-14s %9d bytes, %9d gzipped\n' "$(basename "$f")" "$raw" "$gz"
done
printf 'web size: %-14s %9d bytes, %9d gzipped (%d KB)\n' "download" "$totalRaw" "$total" $(((total + 1023) / 1024))
