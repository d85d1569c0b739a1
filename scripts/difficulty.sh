#!/usr/bin/env bash
# The full measurement of the difficulty curve: every level played ATTEMPTS times (100 unless
# told) by each player of the human family on the held-out attempts, with the upgrades the
# average player's coins buy and, beside it, with none; the table and plot go to
# docs/difficulty_curve.csv and .png, the validator's whole report to build/difficulty.txt.
#   bash scripts/difficulty.sh [ATTEMPTS] [more pendlow_validate options]
# JOBS (default: the machine's cores) worker processes share the levels and their attempts.
set -euo pipefail
cd "$(dirname "$0")/.."
ATTEMPTS=${1:-100}
shift || true
JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD:-build}
cmake --build "$BUILD" --parallel "$(( JOBS < 8 ? JOBS : 8 ))" --target pendlow_validate
start=$(date +%s)
status=0
"$BUILD/tools/validator/pendlow_validate" --resources resources --human "$ATTEMPTS" --seeds holdout \
    --upgrades both --jobs "$JOBS" --progress --curve docs/difficulty_curve.csv "$@" >"$BUILD/difficulty.txt" || status=$?
# The groups, the economy and the verdicts; the tables per level are in the report.
sed -n '/^the groups of levels/,$p' "$BUILD/difficulty.txt"
echo "difficulty.sh: $(( $(date +%s) - start )) s with $JOBS jobs; the whole report in $BUILD/difficulty.txt"
exit $status
