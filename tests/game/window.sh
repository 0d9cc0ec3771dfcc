#!/usr/bin/env bash
# The real game opens one fullscreen window at the screen's size with its
# title, and Escape ends it with exit code 0.
source "$(dirname "$0")/lib.sh"
require_display

start_game
read -r sw sh < <(screen_size)
geometry="$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry:/ { print $2 }')"
[ "$geometry" = "${sw}x${sh}" ] || fail "window is $geometry, screen is ${sw}x${sh}"
name="$(xdotool getwindowname "$WINDOW")"
[ "$name" = "Winter is coming." ] || fail "window title is '$name'"

key Escape
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS after Escape"
[ ! -s "$WORK/stderr" ] || fail "unexpected error output: $(cat "$WORK/stderr")"
echo "ok: fullscreen ${geometry}, Escape ends with 0"
