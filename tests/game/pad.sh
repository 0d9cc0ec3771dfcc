#!/usr/bin/env bash
# A gamepad plays the real game. The machine has no input devices, so a
# test build of the game takes the pad's states from a script, frame by
# frame, in place of the windowing library's; everything else is the game's
# own shell. With the focus, the right stick moves the system's pointer and
# the game draws no cursor of its own; without it the pointer stays and the
# game draws the pad's cursor where the stick put it. The stick walks, the
# south button jumps, the trigger drags the wind from the cursor, Back held
# a second ends the game as Escape does, and an unplug mid-walk and mid-drag
# lets go of the walk and casts nothing. Each run is recorded, and the
# runner replaying the file reaches the very state the game ended in.
# Usage: pad.sh PAD-SCRIPT-GAME SIM
source "$(dirname "$0")/lib.sh"
SIM="$2"
require_display
read -r sw sh < <(screen_size)

# A whole push moves the cursor a sixtieth of the screen's width a frame.
step=$((sw / 60))

# play NAME: the game with $WORK/NAME.script, recording into NAME.events
# and NAME.report. The pads' cursor starts where the pointer is, or in the
# middle of the screen: the pointer is put there first.
play() {
  xdotool mousemove "$((sw / 2))" "$((sh / 2))"
  start_game "$WORK/$1.script" "$WORK/$1.events" "$WORK/$1.report"
}

# ended NAME: the game ended with 0 and no error line, and the runner given
# its file reports what the game did and verifies that the file ends there. Without a window manager the windowing
# library tries to iconify the fullscreen window whenever the focus moves
# within the screen, and says that it cannot: that line is the server's.
ended() {
  [ "$GAME_STATUS" -eq 0 ] || fail "$1: exit code $GAME_STATUS: $(cat "$WORK/stderr")"
  ! grep -v 'Iconification of full screen windows requires a WM' "$WORK/stderr" >"$WORK/errors" ||
    fail "$1: unexpected error output: $(cat "$WORK/errors")"
  "$SIM" --events "$WORK/$1.events" >"$WORK/$1.sim" 2>"$WORK/$1.verdict" ||
    fail "$1: the runner refused the file: $(cat "$WORK/$1.verdict")"
  cmp -s "$WORK/$1.report" "$WORK/$1.sim" || fail "$1: the replay differs: $(diff "$WORK/$1.report" "$WORK/$1.sim")"
  # The file proves where it ends.
  grep -qE '^verified: level [0-9]+ at frame '"$(awk '$1 == "frames" { print $2 }' "$WORK/$1.sim")"' ' "$WORK/$1.verdict" ||
    fail "$1: the runner does not verify the file: $(cat "$WORK/$1.verdict")"
}

has() { grep -qE -- "$2" "$WORK/$1.events" || fail "$1: no line like '$2' in: $(cat "$WORK/$1.events")"; }

# near NAME FRAME ACTION PX PY: the file's left-button ACTION in FRAME is at
# the world point under screen pixel (PX, PY), give or take a pixel.
near() {
  local x y
  read -r x y < <(world_point "$sw" "$sh" "$4" "$5")
  awk -v f="$2" -v a="$3" -v x="$x" -v y="$y" '$1 == f && $2 == "mouse" && $3 == a && $4 == "left" {
      found = 1; if ((($5 - x) ^ 2) + (($6 - y) ^ 2) > 0.2 ^ 2) { print; exit 1 } }
    END { if (!found) { print "none"; exit 1 } }' "$WORK/$1.events" >"$WORK/near" ||
    fail "$1: mouse $3 in frame $2 is not at $x, $y: $(cat "$WORK/near")"
}

# pointer_at X Y: the system's pointer, at PX, PY, is within a pixel of (X, Y).
pointer_at() {
  read -r PX PY < <(xdotool getmouselocation | sed 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')
  [ $(((PX - $1) * (PX - $1) <= 1 && (PY - $2) * (PY - $2) <= 1)) -eq 1 ]
}

# within SECONDS COMMAND...: the command succeeds before SECONDS are out.
# The game's frames start a while after its window, so what the script does
# at a frame is waited for.
within() {
  local _
  for _ in $(seq "$(($1 * 5))"); do
    "${@:2}" && return 0
    sleep 0.2
  done
  return 1
}

# ring PICTURE X Y: how many of the four pixels a cell away from (X, Y) are
# the yellow of the pad's cursor.
ring() {
  local cell
  cell="$(awk -v W="$sw" -v H="$sh" 'BEGIN { c = W / 250; if (H / 140 < c) c = H / 140; printf "%d", c + 0.5 }')"
  local n=0 at
  for at in "$(($2 - cell)) $3" "$(($2 + cell)) $3" "$2 $(($3 - cell))" "$2 $(($3 + cell))"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$1" $at)" = "255,208,40" ] && n=$((n + 1))
  done
  echo "$n"
}

# With the focus: the stick sends the pointer, which follows, so the game
# draws no cursor of its own. Then a drag with the trigger from there, a
# walk with a jump, and Back held to the end.
cat >"$WORK/follow.script" <<'EOF'
0
60 rx=1      # a third of a second to the right
80
300 rt=1     # the wind drag from there
301 rt=1 ry=-1
311          # ten frames up: let go
320 lx=1     # walk right into level 1
330 lx=1 south
335 lx=1
400
420 back     # held to the end
EOF
play follow
xdotool windowfocus --sync "$WINDOW"
cx=$((sw / 2 + 20 * step))
cy=$((sh / 2))
within 15 pointer_at "$cx" "$cy" || fail "follow: the pointer is at $PX, $PY, not at the pad's cursor $cx, $cy"
screenshot "$WORK/follow.png"
[ "$(ring "$WORK/follow.png" "$cx" "$cy")" -eq 0 ] || fail "follow: the game drew a cursor under the system's pointer"
gone() { ! kill -0 "$GAME_PID" 2>/dev/null; }
# The script runs about 8 s of frames; a loaded machine draws them slower.
within 60 gone || fail "follow: Back held a second did not end the game"
wait_game 5
ended follow
near follow 300 press "$cx" "$cy"
near follow 311 release "$cx" "$((cy - 10 * step))"
has follow '^320 key press d$'
has follow '^330 key press space$'
has follow '^335 key release space$'
has follow '^400 key release d$'
awk '$1 == "end" { end = $2 } $2 == "key" && $4 == "escape" { f = $1; n++ }
  END { exit !(n == 1 && f == end - 1 && f >= 420 + 59 && f <= 420 + 61) }' "$WORK/follow.events" ||
  fail "follow: Back held is not one Escape a second on, in the last frame: $(grep -e escape -e end "$WORK/follow.events")"

# Without the focus (nothing gives it under a server without a window
# manager): the pointer stays, and the game draws the cursor where the stick
# put it. Then the pad walks and drags, and is unplugged.
cat >"$WORK/drawn.script" <<'EOF'
0
60 rx=-1     # a sixth of a second to the left
70
400 lx=1 rt=1
430 unplug
EOF
play drawn
[ "$(xdotool getwindowfocus)" != "$WINDOW" ] || fail "drawn: the window has the focus"
cx=$((sw / 2 - 10 * step))
# rings N: the drawn cursor's ring on the screen has N yellow pixels.
rings() {
  screenshot "$WORK/drawn.png"
  [ "$(ring "$WORK/drawn.png" "$cx" "$cy")" -eq "$1" ]
}
within 15 rings 4 || fail "drawn: no cursor drawn at $cx, $cy: $(ring "$WORK/drawn.png" "$cx" "$cy") of its four yellow pixels"
! pointer_at "$cx" "$cy" || fail "drawn: the pointer followed the pad without the focus"
# Unplugged, the pad's cursor goes: in frame 430, which as above a loaded
# machine reaches later.
within 60 rings 0 || fail "drawn: the cursor of the unplugged pad stays"
kill -TERM "$GAME_PID"
wait_game 20
ended drawn
has drawn '^400 key press d$'
near drawn 400 press "$cx" "$cy"
has drawn '^430 key release d$'
! grep -q 'mouse release' "$WORK/drawn.events" || fail "drawn: the unplug cast the drag it cut off"

echo "ok: a scripted pad walks, jumps, drags and quits; the pointer follows it with the focus, the game draws its cursor without"
