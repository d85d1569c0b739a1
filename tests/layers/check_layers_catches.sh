#!/usr/bin/env bash
# The layering check itself: a small tree with one include of each wrong kind must be refused,
# naming every wrong include, and the same tree without them must pass.
set -euo pipefail
check="$(dirname "${BASH_SOURCE[0]}")/check_layers.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{engine,core,data,level,services,player,ui,shop,flow}
printf '#include "engine/Vector3.h"\n#include <vector>\n' > "$tree/engine/Fine.h"
printf '#include "engine/Vector3.h"\n' > "$tree/core/Fine.h"
printf '#include "core/Tag.h"\n' > "$tree/level/Fine.cpp"
printf '#include "ui/UIController.h"\n' > "$tree/flow/Fine.cpp"
printf '#include "ui/UIController.h"\n#include "core/Provided.h"\n' > "$tree/player/Fine.cpp"
"$check" "$tree" >/dev/null || { echo "a sound tree was refused"; exit 1; }

printf '#include "player/Character.h"\n' > "$tree/engine/Up.h"
printf '  #  include "data/PlayerData.h"\n' > "$tree/core/Up.h"
printf '#include "flow/GameController.h"\n' > "$tree/services/Up.cpp"
printf '#include "shop/ShopManager.h"\n' > "$tree/data/Up.cpp"
printf '#include "flow/ObjectPooler.h"\n' > "$tree/player/Up.cpp"
if out="$("$check" "$tree")"; then echo "wrong includes passed: $out"; exit 1; fi
for f in engine/Up.h core/Up.h services/Up.cpp data/Up.cpp player/Up.cpp; do
  grep -q "$f includes" <<<"$out" || { echo "not reported: $f"; echo "$out"; exit 1; }
done
echo "layering check: refuses each wrong include and passes the sound tree"
