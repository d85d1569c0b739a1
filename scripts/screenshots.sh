#!/usr/bin/env bash
# Builds the game and takes a portrait screenshot (540 x 960, high quality) of each screen,
# headless, reaching each through the real scenes with an input script from tools/screenshots/:
# PNGs into the folder given (default: screenshots/). The main menu, the shop and the won result
# are also taken on a tablet (1536 x 2048) and a tall phone (1080 x 2340), with the scripts of
# tools/screenshots/tablet/ and tall/ in those screens' pixels, and in German, Russian and
# Japanese (de_*.png, ru_*.png, ja_*.png).
#   scripts/screenshots.sh [OUT_DIR] [extra pendlow options, e.g. --debug-overlay]
# The scripts' touches are pixels of the 540 x 960 screen: leave --size out of the extras.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/screenshots}"
shift || true
"$here/scripts/setup.sh" "$here/build" >/dev/null
mkdir -p "$out"
scripts="$here/tools/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The fail shot plays a copy of the resources with level 1 replaced by one that has a wall across
# the road (no shipped level can end a run yet).
mkdir -p "$work/fail-resources"
cp -r "$here/resources/." "$work/fail-resources/"
cp -r "$scripts/fail/." "$work/fail-resources/"
# The tour: level 1 replaced by a road that builds a tall stack, turns right and passes every
# hazard in turn; one run, a shot as each comes up.
mkdir -p "$work/tour-resources"
cp -r "$here/resources/." "$work/tour-resources/"
cp -r "$scripts/tour/." "$work/tour-resources/"
# Each screen: a name, the first scene, the time of the shot, the input script ("-": none) and
# the resources ("-": the game's own).
shots=(
  "showcase Showcase 1.5 - -"
  "loading Loading 0.5 - -"
  "main_menu Loading 2.9 - -"
  "run Loading 5.0 run.txt -"
  "bonus_road Loading 22.3 win.txt -"
  "result_win Loading 29.6 win.txt -"
  "result_fail Loading 9.0 run.txt $work/fail-resources"
  "shop Loading 4.0 shop.txt -"
  "settings Loading 4.0 settings.txt -"
)
for shot in "${shots[@]}"; do
  read -r name scene at script res <<<"$shot"
  opts=(--headless --seed 7 --quality 2 --scene "$scene" --data "$work/data-$name")
  [[ "$script" != - ]] && opts+=(--script "$scripts/$script")
  [[ "$res" != - ]] && opts+=(--resources "$res")
  mkdir -p "$work/data-$name"
  "$here/build/pendlow" "${opts[@]}" --screenshot "$out/$name.png" --at "$at" "$@" >/dev/null
  echo "$out/$name.png"
done
# The other screen shapes: a name, the size, the time of the shot and the input script.
sized=(
  "tablet_main_menu 1536x2048 2.9 -"
  "tablet_shop 1536x2048 4.0 tablet/shop.txt"
  "tablet_result_win 1536x2048 29.6 tablet/win.txt"
  "tall_main_menu 1080x2340 2.9 -"
  "tall_shop 1080x2340 4.0 tall/shop.txt"
  "tall_result_win 1080x2340 29.6 tall/win.txt"
)
for shot in "${sized[@]}"; do
  read -r name size at script <<<"$shot"
  opts=(--headless --seed 7 --quality 2 --scene Loading --size "$size" --data "$work/data-$name")
  [[ "$script" != - ]] && opts+=(--script "$scripts/$script")
  mkdir -p "$work/data-$name"
  "$here/build/pendlow" "${opts[@]}" --screenshot "$out/$name.png" --at "$at" "$@" >/dev/null
  echo "$out/$name.png"
done
# The game in three scripts: the main menu, the won result and the shop in German (Latin),
# Russian (Cyrillic) and Japanese, named "<language>_<screen>.png".
for language in de ru ja; do
  for shot in "main_menu 2.9 -" "result_win 29.6 win.txt" "shop 4.0 shop.txt"; do
    read -r name at script <<<"$shot"
    opts=(--headless --seed 7 --quality 2 --scene Loading --language "$language" --data "$work/data-$language-$name")
    [[ "$script" != - ]] && opts+=(--script "$scripts/$script")
    mkdir -p "$work/data-$language-$name"
    "$here/build/pendlow" "${opts[@]}" --screenshot "$out/${language}_$name.png" --at "$at" "$@" >/dev/null
    echo "$out/${language}_$name.png"
  done
done
# The tour: a name and the time of each shot of the one run.
tour=(
  "run_tall_stack 4.9"
  "run_right_turn 6.2"
  "hazard_wall 7.9"
  "hazard_block 9.2"
  "hazard_lava 10.4"
  "hazard_hole 11.6"
  "hazard_ram 13.95"
  "hazard_saw 14.95"
  "hazard_bar 16.05"
  "fail_reason 18.5"
)
opts=(--headless --seed 7 --quality 2 --scene Loading --data "$work/data-tour" --script "$scripts/tour.txt"
      --resources "$work/tour-resources")
for shot in "${tour[@]}"; do
  read -r name at <<<"$shot"
  opts+=(--screenshot "$out/$name.png" --at "$at")
done
mkdir -p "$work/data-tour"
"$here/build/pendlow" "${opts[@]}" "$@" >/dev/null
for shot in "${tour[@]}"; do
  read -r name at <<<"$shot"
  echo "$out/$name.png"
done
# The later worlds' pieces: level 1 replaced by a road of one piece after another, played by the
# autoplay bot (its run starts 0.67 s in); a shot as each comes up, about a second ahead.
mkdir -p "$work/pieces-resources" "$work/data-pieces"
cp -r "$here/resources/." "$work/pieces-resources/"
cp -r "$scripts/pieces/." "$work/pieces-resources/"
pieces=(
  "piece_gates 2.3"
  "piece_belt 4.3"
  "piece_crumble 6.3"
  "piece_doors 8.6"
  "piece_bridge 10.5"
  "piece_sweeper 13.3"
  "piece_ice 14.9"
  "piece_gap 17.3"
)
opts=(--headless --seed 7 --quality 2 --scene Loading --data "$work/data-pieces" --bot --resources "$work/pieces-resources")
for shot in "${pieces[@]}"; do
  read -r name at <<<"$shot"
  opts+=(--screenshot "$out/$name.png" --at "$at")
done
"$here/build/pendlow" "${opts[@]}" "$@" >/dev/null
for shot in "${pieces[@]}"; do
  read -r name at <<<"$shot"
  echo "$out/$name.png"
done
