#!/usr/bin/env bash
# The Windows program under wine, in the private X server: a fullscreen
# window titled "Winter is coming.", the first tutorial drawn, D held walks
# into level 1, and Escape ends the game with exit code 0; started again,
# the end of the session (END_SESSION.EXE, which sends the window the
# messages of a log-off) ends it with exit code 0 too. It prints the time
# from the start to the first frame on the screen.
#   game.sh GAME END_SESSION.EXE
source "$(dirname "$0")/../game/lib.sh"
END_SESSION="$2"
require_display
read -r sw sh < <(screen_size)

# cell_colour SHOT X Y: the colour at the middle of world cell (x, y).
cell_colour() {
  local px py
  read -r px py < <(cell_pixel "$sw" "$sh" "$2" "$3")
  pixel "$1" "$px" "$py"
}

started=$(date +%s%N)
start_game
# The first frame: the floor of the tutorial's box is white on the screen.
read -r fx fy < <(cell_pixel "$sw" "$sh" 215 18)
drawn=""
for _ in $(seq 100); do
  import -window root -crop "1x1+$fx+$fy" +repage "$WORK/probe.png" 2>/dev/null
  if [ "$(pixel "$WORK/probe.png" 0 0 2>/dev/null)" = "255,255,255" ]; then
    drawn=$((($(date +%s%N) - started) / 1000000))
    break
  fi
  sleep 0.05
done
[ -n "$drawn" ] || fail "the first tutorial was not drawn within 5 s of the window"

title="$(xdotool getwindowname "$WINDOW")"
[ "$title" = "Winter is coming." ] || fail "the window is titled '$title'"
geometry="$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry:/ { print $2 }')"
[ "$geometry" = "${sw}x${sh}" ] || fail "the window is $geometry, not the whole ${sw}x${sh} screen"

screenshot "$WORK/level0.png"
for x in 207 225 239; do
  [ "$(cell_colour "$WORK/level0.png" "$x" 19)" = "255,255,255" ] ||
    fail "floor cell $x,19 is $(cell_colour "$WORK/level0.png" "$x" 19), not white"
done
[ "$(cell_colour "$WORK/level0.png" 150 100)" = "0,0,51" ] ||
  fail "the empty sky is $(cell_colour "$WORK/level0.png" 150 100), not the dark blue clear colour"
[ "$(cell_colour "$WORK/level0.png" 50 129)" = "0,0,51" ] || fail "a health bar is shown on the tutorial"

xdotool keydown --window "$WINDOW" d
sleep 2
screenshot "$WORK/level1.png"
xdotool keyup --window "$WINDOW" d
[ "$(cell_colour "$WORK/level1.png" 50 131)" = "255,249,99" ] ||
  fail "holding D did not reach level 1's full health bar: $(cell_colour "$WORK/level1.png" 50 131)"
[ "$(cell_colour "$WORK/level1.png" 125 0)" = "255,255,255" ] || fail "no ground at the bottom of level 1"

key Escape
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended the game with exit code $GAME_STATUS: $(cat "$WORK/stderr")"
start_game
sleep 1
wine "$END_SESSION" || fail "the log-off messages were not answered"
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "the session's end ended the game with exit code $GAME_STATUS"

echo "ok: the window and level 0 under wine, the first frame $drawn ms after the start; D reaches level 1;" \
  "Escape and the session's end exit 0"
