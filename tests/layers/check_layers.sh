#!/usr/bin/env bash
# Checks which way the include lines point between the floors of the code base:
#   engine/                       includes nothing of the game
#   core/                         includes only the engine and itself
#   data/ level/ services/        include nothing of flow/, player/, ui/, shop/
#   player/                       includes nothing of flow/ (the rider reports up through events and
#                                 reads the play state and the pool through what flow/ provides)
#   ui/ shop/ flow/               may include any floor below the top (the screens reach the
#                                 controller and the pool through their public methods)
# Usage: check_layers.sh [source root]   (default: the src/ folder beside this script's tests/)
# Prints each include that points the wrong way and exits 1 when there is one.
set -euo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src" && pwd)}"
[ -d "$src/engine" ] || { echo "check_layers: no engine folder under $src" >&2; exit 2; }

game_floors="core flow data level services player ui shop"
bad=0

# check FLOOR "FORBIDDEN FOLDERS..." : every quoted include of FLOOR's files is tested
check() {
  local floor="$1" forbidden="$2" file line target top
  [ -d "$src/$floor" ] || return 0
  while IFS= read -r hit; do
    file="${hit%%:*}"
    line="${hit#*:}"; line="${line#*:}"
    target="$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$line")"
    [ -n "$target" ] || continue
    top="${target%%/*}"
    for f in $forbidden; do
      if [ "$top" = "$f" ]; then
        echo "layering: ${file#"$src"/} includes \"$target\" ($floor/ may not include $f/)"
        bad=1
      fi
    done
  done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.c' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$floor" || true)
}

check engine "$game_floors"
check core "flow data level services player ui shop"
for floor in data level services; do check "$floor" "flow player ui shop"; done
check player "flow"

if [ "$bad" -ne 0 ]; then
  echo "layering: includes must point down the floors (CONVENTIONS.md, Layout)"
  exit 1
fi
echo "layering: every include points down the floors"
