#!/usr/bin/env bash
# Plays the game in a real window under Xvfb with the mouse, as a player would: a press on the
# road starts level 1, a drag steers, the run ends, Next starts level 2, and the advertisement
# the game asks for then is held back by the ads SDK's rules (a session's first minutes). Reports itself skipped (exit 77) without xvfb-run or xdotool.
set -u
program="$1"
command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "skipped: xdotool is not installed"; exit 77; }
out="$(mktemp)"
data="$(mktemp -d)"
trap 'rm -rf "$out" "$data"' EXIT

play() {
  PENDLOW_DATA_DIR="$data" "$program" --window >"$out" 2>&1 &
  local pid=$!
  wait_for() {  # wait_for PATTERN SECONDS
    for _ in $(seq 1 $((${2} * 10))); do grep -q "$1" "$out" && return 0; sleep 0.1; done
    echo "missing: $1"; return 1
  }
  local win=""
  wait_for "level 1 ready" 20 || { kill $pid; return 1; }
  win="$(xdotool search --sync --onlyvisible --pid $pid | head -1)"
  # The window is 540 x 960; the road is free of buttons around (270, 640).
  xdotool mousemove --window "$win" 270 640 mousedown 1
  for x in 300 330 300 250 220 270; do sleep 0.2; xdotool mousemove --window "$win" $x 640; done
  xdotool mouseup 1
  wait_for "run started level 1" 5 || { kill $pid; return 1; }
  wait_for "run finished level 1" 60 || { kill $pid; return 1; }
  sleep 4.5                                          # the result panel comes, its buttons pop in
  xdotool mousemove --window "$win" 270 710 click 1  # Next
  wait_for "level 2 ready" 10 || { kill $pid; return 1; }
  # The advertisement asked for on the way to level 2 is held back: a session's first minutes.
  wait_for "ads: interstitial held back: the session's first minutes" 5 || { kill $pid; return 1; }
  kill $pid; wait $pid 2>/dev/null
  return 0
}

export -f play
if xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f play); program='$program' out='$out' data='$data' play"; then
  grep -E "GameController|ads:" "$out"
  grep -q "run finished level 1 win" "$out" && grep -q "level 2 ready" "$out" &&
    ! grep -q "ads: showing a test interstitial" "$out" && exit 0
fi
echo "the windowed game did not play through; its output:"; grep -v "^ALSA\|^AL lib" "$out" | tail -20
exit 1
