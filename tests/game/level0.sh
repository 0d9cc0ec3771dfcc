#!/usr/bin/env bash
# The game starts on the first tutorial: the white floor of the box, the blue
# words beside the pictures, and the wizard at the start, without a health bar.
source "$(dirname "$0")/lib.sh"
require_display

start_game
sleep 1
screenshot "$WORK/level0.png"
read -r sw sh < <(screen_size)

# pixel_of_cell X Y: the screen colour at the middle of world cell (x, y).
pixel_of_cell() {
  local px py
  read -r px py < <(cell_pixel "$sw" "$sh" "$1" "$2")
  pixel "$WORK/level0.png" "$px" "$py"
}

for x in 207 215 225 239; do
  for y in 18 19; do
    [ "$(pixel_of_cell "$x" "$y")" = "255,255,255" ] || fail "floor cell $x,$y is $(pixel_of_cell "$x" "$y"), not white"
  done
done
[ "$(pixel_of_cell 150 100)" = "0,0,51" ] || fail "the empty sky is $(pixel_of_cell 150 100), not the dark blue clear colour"
[ "$(pixel_of_cell 50 129)" = "0,0,51" ] || fail "a health bar is shown on the tutorial"

# count_in X0 X1 Y0 Y1 CONDITION: how many screen pixels of the block of
# cells (both ends included) have a colour r, g, b meeting the condition.
count_in() {
  local left top right bottom
  read -r left bottom < <(cell_pixel "$sw" "$sh" "$1" "$3")
  read -r right top < <(cell_pixel "$sw" "$sh" "$2" "$4")
  convert "$WORK/level0.png" -crop "$((right - left + 1))x$((bottom - top + 1))+$left+$top" -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { r = $3; g = $4; b = $5; if ('"$5"') n++ } END { print n + 0 }'
}

# The words "space or w" from column 88 on row 42: bright blue letters.
blue="$(count_in 88 140 42 48 'b >= 150 && b > r + 60 && b > g + 30')"
[ "$blue" -ge 1500 ] || fail "only $blue blue text pixels in the row of \"space or w\""
# The wizard at its start (209, 20), over the box's dark inside: coloured cells
# that are neither the sky, nor snow, nor white.
figure="$(count_in 209 219 20 33 '!(r == 0 && g == 0 && b == 51) && !(r >= 210 && g >= 220 && b == 255)')"
[ "$figure" -ge 1000 ] || fail "only $figure pixels of the wizard at the start position"

key Escape
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
echo "ok: the first tutorial shows its floor, $blue text pixels and $figure wizard pixels"
