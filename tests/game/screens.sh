#!/usr/bin/env bash
# On a screen of another shape or size than the suite's own, the real game
# shows the whole of the first tutorial: the wizard at its start and the
# door, at the right edge, both in view; and the bands above and below the
# world are the clear colour, nothing drawn in them. The test starts its own X server of that
# size, so it needs Xvfb rather than the display of scripts/test.
# Usage: screens.sh GAME WxH
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
SIZE="$2"
command -v log >/dev/null 2>&1 || log() { printf '%s\n' "$*" >&2; }

if ! command -v Xvfb >/dev/null 2>&1; then
  [ "${SNOWCASTER_REQUIRE_DISPLAY:-}" = 1 ] && fail "Xvfb is not installed"
  echo "no Xvfb: skipped"
  exit 77
fi
trap 'stop_game; stop_xvfb; rm -rf "$WORK"' EXIT
start_xvfb "$SIZE" || fail "could not start Xvfb at $SIZE"

read -r sw sh < <(screen_size)
[ "${sw}x${sh}" = "$SIZE" ] || fail "the server's screen is ${sw}x${sh}, not $SIZE"
start_game
geometry="$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry:/ { print $2 }')"
[ "$geometry" = "$SIZE" ] || fail "window is $geometry on a $SIZE screen"
sleep 1
# Several pictures, so that some catch flakes coming in above the top row.
for shot in 1 2 3 4 5; do
  screenshot "$WORK/screen-$shot.png"
  sleep 0.2
done
cp "$WORK/screen-1.png" "$WORK/screen.png"

# count_in X0 X1 Y0 Y1 CONDITION: how many screen pixels of the block of
# cells (both ends included) have a colour r, g, b meeting the condition,
# and how many pixels the block has.
count_in() {
  local left top right bottom
  read -r left bottom < <(cell_pixel "$sw" "$sh" "$1" "$3")
  read -r right top < <(cell_pixel "$sw" "$sh" "$2" "$4")
  count_rows "$left" "$top" "$((right - left + 1))" "$((bottom - top + 1))" "$5"
}
# count_rows LEFT TOP WIDTH HEIGHT CONDITION [PICTURE]: the same for a block
# of pixels. The condition is on the colour alone, so it is asked once for
# each colour of the block's histogram (lines "COUNT: (r,g,b) ..."), not
# once a pixel: the bands are a tenth of a screen, a few colours.
count_rows() {
  convert "${6:-$WORK/screen.png}" -crop "$3x$4+$1+$2" +repage -depth 8 -format %c histogram:info:- |
    awk -F'[(),]' 'NF > 4 { k = $1 + 0; all += k; r = $2; g = $3; b = $4; if ('"$5"') n += k }
                   END { print n + 0, all + 0 }'
}
sky='r == 0 && g == 0 && b == 51'

# The wizard at its start (209, 20): neither sky nor snow-white.
read -r figure all < <(count_in 209 219 20 33 '!('"$sky"') && !(r >= 210 && g >= 220 && b == 255)')
[ "$((figure * 100))" -ge "$((all * 40))" ] || fail "only $figure of $all pixels of the wizard at its start"
# The door of goal (229, 20), cells 222-236 x 20-37: mostly brown wood.
read -r wood all < <(count_in 222 236 20 37 'r > g + 30 && g > b + 10')
[ "$((wood * 100))" -ge "$((all * 40))" ] || fail "only $wood of $all pixels of the door are its wood"

# The bands: the rows whose middles lie above the world's top edge or below
# its bottom edge, across the whole screen, are all the clear colour, though
# a snowflake comes in just above the top row all the time. The one row that
# touches the world is left out: under the multisampling of Mesa's software
# renderer, some samples of the row just past a scissor edge still show.
read -r band < <(awk -v W="$sw" -v H="$sh" 'BEGIN {
  edge = (H - W / 250 * 140) / 2; if (edge < 0) edge = 0
  n = int(edge - 0.5); if (n < edge - 0.5) n++; print n }')
[ "$band" -gt 0 ] || fail "a $SIZE screen should leave bands above and below the world"
checked=$((band - 1))
for shot in 1 2 3 4 5; do
  for top in 0 "$((sh - checked))"; do
    read -r other all < <(count_rows 0 "$top" "$sw" "$checked" '!('"$sky"')' "$WORK/screen-$shot.png")
    [ "$all" -eq "$((sw * checked))" ] || fail "picture $shot: the band from row $top was not read whole"
    [ "$other" -eq 0 ] ||
      fail "picture $shot: $other pixels of the band of $checked rows from row $top are not the clear colour"
  done
done

key Escape
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS after Escape"
echo "ok: on $SIZE the wizard ($figure px) and the door ($wood px) show, and bands of $band rows are clear"
