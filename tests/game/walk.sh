#!/usr/bin/env bash
# Holding D from the start walks the wizard through the first tutorial's
# door into level 1, which shows the health bar.
source "$(dirname "$0")/lib.sh"
require_display

start_game
sleep 0.5
xdotool keydown --window "$WINDOW" d
sleep 2
screenshot "$WORK/level1.png"
xdotool keyup --window "$WINDOW" d
read -r sw sh < <(screen_size)

# The bar: caps at (5, 128) and (110, 128), 100 segments at (10 + k, 129),
# each orange, yellow, pale yellow, yellow, orange from the bottom up.
read -r px py < <(cell_pixel "$sw" "$sh" 50 131)
[ "$(pixel "$WORK/level1.png" "$px" "$py")" = "255,249,99" ] ||
  fail "no full health bar in level 1: segment middle is $(pixel "$WORK/level1.png" "$px" "$py")"
read -r px py < <(cell_pixel "$sw" "$sh" 109 129)
[ "$(pixel "$WORK/level1.png" "$px" "$py")" = "255,144,1" ] || fail "the last segment is missing"
# Level 1's rolling ground along the bottom row.
read -r px py < <(cell_pixel "$sw" "$sh" 125 0)
[ "$(pixel "$WORK/level1.png" "$px" "$py")" = "255,255,255" ] || fail "no ground at the bottom of level 1"

key Escape
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
echo "ok: D walks into level 1 with its health bar"
