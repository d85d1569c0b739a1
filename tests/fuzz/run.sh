#!/usr/bin/env bash
# One fuzz target for CTest: every input of its committed corpus, then SECONDS of new inputs in a
# scratch folder (the committed corpus is never changed). Any report fails the test.
# Usage: tests/fuzz/run.sh BINARY CORPUS SECONDS
set -euo pipefail
bin="$1" corpus="$2" seconds="${3:-5}"
if [ ! -x "$bin" ]; then
  echo "fuzz: no fuzz build ($bin; scripts/fuzz.sh --build makes one with clang): skipped"
  exit 77
fi
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
corpus="$(cd "$corpus" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/new"
cd "$work"
# libFuzzer reports with exit code 77 unless told otherwise, which CTest would take for "skipped".
exec "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -error_exitcode=1 -timeout_exitcode=1 \
  -artifact_prefix="$work/" "$work/new" "$corpus"
