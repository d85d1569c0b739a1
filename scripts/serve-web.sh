#!/usr/bin/env bash
# Sets up, builds the web version and serves it on 127.0.0.1 (PORT, default 8080) for a browser
# on this machine: open http://127.0.0.1:8080/ (add ?scene=Showcase for the renderer's sample).
# Only build-web/dist (the files a player downloads) is served, and only to this machine.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build" >/dev/null
"$here/scripts/web.sh" "$here/build-web"
exec node "$here/web/serve.mjs" "$here/build-web" "${PORT:-8080}"
