#!/usr/bin/env bash
# The real game opens one fullscreen window at the screen's size with its
# title, class and icon, and Escape ends it with exit code 0.
source "$(dirname "$0")/lib.sh"
require_display

start_game
read -r sw sh < <(screen_size)
geometry="$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry:/ { print $2 }')"
[ "$geometry" = "${sw}x${sh}" ] || fail "window is $geometry, screen is ${sw}x${sh}"
name="$(xdotool getwindowname "$WINDOW")"
[ "$name" = "Winter is coming." ] || fail "window title is '$name'"

# Its class, which a taskbar matches to the desktop entry's StartupWMClass.
class="$(xprop -id "$WINDOW" WM_CLASS)"
[ "$class" = 'WM_CLASS(STRING) = "snowcaster", "snowcaster"' ] || fail "window class is: $class"
# Its icon at 32, 64 and 128 pixels, the 64-pixel one the very picture of the
# installed 64x64 icon (the window's is ARGB, one number a pixel). The game
# sets it just after the window appears, later on a loaded machine: it is
# waited for.
for _ in $(seq 50); do
  xprop -id "$WINDOW" _NET_WM_ICON | grep -q ' = ' && break
  sleep 0.1
done
xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | tr -d ',' | awk '{ for (i = 3; i <= NF; ++i) print $i }' \
  >"$WORK/icon-numbers"
sizes="$(awk 'left == 0 { w = $1; getline; printf "%s%dx%d", sep, w, $1; sep = " "; left = w * $1; next }
              { --left }' "$WORK/icon-numbers")"
[ "$sizes" = "32x32 64x64 128x128" ] || fail "window icon sizes are '$sizes'"
awk 'left == 0 { w = $1; getline; left = w * $1; side = w; next }
     { --left; if (side == 64) printf "%d %d %d %d\n", int($1 / 65536) % 256, int($1 / 256) % 256, $1 % 256,
                                        int($1 / 16777216) }' "$WORK/icon-numbers" >"$WORK/window-icon"
installed="$(dirname "$GAME")/icons/64x64/snowcaster.png"
convert "$installed" -depth 8 rgba:- | od -An -v -tu1 -w4 | awk '{ print $1, $2, $3, $4 }' >"$WORK/file-icon"
cmp -s "$WORK/window-icon" "$WORK/file-icon" || fail "the window's 64-pixel icon differs from $installed"

key Escape
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS after Escape"
[ ! -s "$WORK/stderr" ] || fail "unexpected error output: $(cat "$WORK/stderr")"
echo "ok: fullscreen ${geometry}, class snowcaster, icons $sizes, Escape ends with 0"
