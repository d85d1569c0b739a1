#!/usr/bin/env bash
# Sets up, builds and runs every test; ends with CTest's summary line.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
jobs="$(nproc 2>/dev/null || echo 2)"
cd "$here/build"
ctest --output-on-failure --parallel "$jobs" --timeout 600
