#!/usr/bin/env bash
# The recorder is the game in its window that keeps what it receives: runs
# driven with xdotool (walking and jumping, a wind drag, a snow cast from
# level 4, an end by a signal, a drag when the window loses the focus) are
# written with their frames and world points, and the runner replaying each
# file reports the very state that the recorder ended in. The recorder sits
# beside the game in the build folder.
source "$(dirname "$0")/lib.sh"
TOOLS="$(dirname "$GAME")"
RECORD="$TOOLS/snowcaster-record"
SIM="$TOOLS/snowcaster-sim"

# A path that cannot be written is told before any window opens.
"$RECORD" /nonexistent/folder/run.events >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 2 ] || fail "an unwritable file: exit code $status"
grep -q '^/nonexistent/folder/run.events: cannot open for writing' "$WORK/err" ||
  fail "an unwritable file: stderr was '$(cat "$WORK/err")'"

# A recorder that cannot open its window says so, as the game does, and
# leaves no empty file behind.
env -u DISPLAY -u WAYLAND_DISPLAY "$RECORD" "$WORK/none.events" >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] || fail "no display: exit code $status"
[ "$(cat "$WORK/err")" = "GLFW init failed" ] || fail "no display: stderr was '$(cat "$WORK/err")'"
[ ! -e "$WORK/none.events" ] || fail "no display: an events file was left behind"

require_display
read -r sw sh < <(screen_size)

# start_recording NAME [--level N]: the recorder into $WORK/NAME.events, its
# report into $WORK/NAME.report, through lib.sh's start_game.
start_recording() {
  local name="$1"
  shift
  printf '#!/bin/sh\nexec "%s" %s "%s" >"%s"\n' "$RECORD" "$*" "$WORK/$name.events" "$WORK/$name.report" >"$WORK/$name.sh"
  GAME_SAVED="$GAME"
  GAME="$WORK/$name.sh"
  chmod +x "$GAME"
  start_game
  GAME="$GAME_SAVED"
  sleep 0.5
}

# end_recording NAME: waits for the recorder; it must end with 0, with a
# file whose end record is the report's frame count and whose last line is
# its check line, and with the runner's splits of the file on stderr and
# nothing else. Without a window manager the windowing library tries to
# iconify the fullscreen window when it loses the focus, and says that it
# cannot: that line is the server's.
end_recording() {
  wait_game 20
  [ "$GAME_STATUS" -eq 0 ] || fail "$1: exit code $GAME_STATUS: $(cat "$WORK/stderr")"
  grep -v 'Iconification of full screen windows requires a WM' "$WORK/stderr" >"$WORK/$1.stderr"
  local end frames
  end="$(awk '$1 == "end" { print $2 }' "$WORK/$1.events")"
  frames="$(awk '$1 == "frames" { print $2 }' "$WORK/$1.report")"
  [ -n "$end" ] && [ "$end" = "$frames" ] || fail "$1: the file's end '$end' is not the report's frames '$frames'"
  tail -n 1 "$WORK/$1.events" | grep -qE '^# check [0-9a-f]{16} rules [0-9]+$' ||
    fail "$1: the file's last line is no check line: $(tail -n 1 "$WORK/$1.events")"
  "$SIM" --events "$WORK/$1.events" --splits 2>/dev/null | grep '^split ' >"$WORK/$1.splits"
  cmp -s "$WORK/$1.stderr" "$WORK/$1.splits" ||
    fail "$1: stderr is not the runner's splits: $(diff "$WORK/$1.splits" "$WORK/$1.stderr")"
}

# shifted NAME K E: the file with every event moved K frames on and its end E.
shifted() {
  awk -v k="$2" -v e="$3" '$1 == "end" { $2 += e } $1 ~ /^[0-9]+$/ { $1 += k } { print }' "$WORK/$1.events"
}

# replays NAME: the runner, given the file alone, reports what the recorder
# did and verifies that the file ends there. When it does not, the failure tells a wrong frame count from events
# written in the wrong frames: the file with every event a frame earlier or
# later (its end with them or not) reaching the recorder's state.
replays() {
  "$SIM" --events "$WORK/$1.events" >"$WORK/$1.sim" 2>"$WORK/$1.verdict" ||
    fail "$1: the runner refused the file: $(cat "$WORK/$1.verdict")"
  if cmp -s "$WORK/$1.report" "$WORK/$1.sim"; then
    local level
    level="$(awk '$1 == "level" { print $2 }' "$WORK/$1.sim")"
    grep -qE "^verified: level $level at frame $(awk '$1 == "end" { print $2 }' "$WORK/$1.events") " "$WORK/$1.verdict" ||
      fail "$1: the runner does not verify the file: $(cat "$WORK/$1.verdict")"
    return 0
  fi
  grep -v '^frames ' "$WORK/$1.report" >"$WORK/$1.state"
  grep -v '^frames ' "$WORK/$1.sim" | cmp -s "$WORK/$1.state" - &&
    fail "$1: the replay reaches the recorder's state, but the recorder reports '$(grep '^frames ' "$WORK/$1.report")'" \
      "where the runner ran '$(grep '^frames ' "$WORK/$1.sim")'"
  local k e off
  for k in -1 1; do
    for e in 0 "$k"; do
      shifted "$1" "$k" "$e" >"$WORK/$1.shifted.events"
      "$SIM" --events "$WORK/$1.shifted.events" 2>/dev/null | grep -v '^frames ' >"$WORK/$1.shifted.state"
      if cmp -s "$WORK/$1.state" "$WORK/$1.shifted.state"; then
        if [ "$k" -lt 0 ]; then off="late (a frame earlier"; else off="early (a frame later"; fi
        [ "$e" -eq 0 ] || off="$off, the end record with them"
        fail "$1: every event is recorded a frame $off, the file replays to the state the recorder ended in)"
      fi
    done
  done
  fail "$1: the replay differs from the recording: $(diff "$WORK/$1.report" "$WORK/$1.sim")"
}

# matters NAME PATTERN: without its lines matching PATTERN the file plays
# another game, so the recorded input did something.
matters() {
  grep -v -- "$2" "$WORK/$1.events" >"$WORK/$1.without"
  "$SIM" --events "$WORK/$1.without" >"$WORK/$1.without.sim" 2>/dev/null
  ! cmp -s "$WORK/$1.report" "$WORK/$1.without.sim" || fail "$1: the lines '$2' changed nothing"
}

# has NAME LINE-PATTERN: the file holds a matching line.
has() { grep -qE -- "$2" "$WORK/$1.events" || fail "$1: no line like '$2' in: $(cat "$WORK/$1.events")"; }

# near NAME ACTION BUTTON X Y: the mouse line's world point is within a cell
# of the middle of cell (X, Y).
near() {
  awk -v a="$2" -v b="$3" -v x="$4" -v y="$5" '$2 == "mouse" && $3 == a && $4 == b {
      found = 1; if ((($5 - x - 0.5) ^ 2) + (($6 - y - 0.5) ^ 2) > 1) bad = $0 }
    END { if (!found) { print "none"; exit 1 } if (bad != "") { print bad; exit 1 } }' "$WORK/$1.events" >"$WORK/near" ||
    fail "$1: mouse $2 $3 not at cell $4,$5: $(cat "$WORK/near")"
}

# A wind drag across the sky: the points are the cells under the cursor.
# It comes first: level 0's snowfall makes its end state depend on the very
# frame of each event, so it tells events recorded a frame off from a wrong
# frame count. The walk, whose level 1 starts its random source afresh, ends
# in the same state with all its events a frame earlier or later.
start_recording drag
read -r px py < <(cell_pixel "$sw" "$sh" 60 100)
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool mousedown 1
sleep 0.3
read -r px py < <(cell_pixel "$sw" "$sh" 120 90)
xdotool mousemove "$px" "$py"
sleep 0.3
xdotool mouseup 1
sleep 0.3
key Escape
end_recording drag
near drag press left 60 100
near drag release left 120 90
replays drag
matters drag ' mouse '

# Walking and jumping on the first tutorial, ended by Escape, which is
# recorded in the run's last frame.
start_recording walk
xdotool keydown --window "$WINDOW" d
sleep 0.5
key space
sleep 0.5
xdotool keyup --window "$WINDOW" d
key w
sleep 0.3
key Escape
end_recording walk
has walk '^level 0$'
has walk '^[0-9]+ key press d$'
has walk '^[0-9]+ key press space$'
has walk '^[0-9]+ key release d$'
awk '$1 == "end" { end = $2 } $2 == "key" && $3 == "press" && $4 == "escape" { f = $1 }
  END { exit !(f != "" && f == end - 1) }' "$WORK/walk.events" || fail "walk: Escape is not in the last frame"
replays walk
matters walk ' key '

# The snow spell from the second tutorial on: the recording starts on level
# 4 as the runner starts it, and a right click on the snow on the box's roof.
start_recording snow --level 4
read -r px py < <(cell_pixel "$sw" "$sh" 225 40)
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool click 3
sleep 0.5
key Escape
end_recording snow
has snow '^level 4$'
near snow press right 225 40
replays snow
matters snow ' mouse press right '

# A signal ends the recording as Escape would, and nothing is lost.
start_recording signal
xdotool keydown --window "$WINDOW" d
sleep 0.5
xdotool keyup --window "$WINDOW" d
kill -TERM "$GAME_PID"
end_recording signal
has signal '^[0-9]+ key press d$'
replays signal
matters signal ' key '

# The window loses the focus mid-drag: the focus given to the window, the
# left button pressed, then the focus given to the screen's root window. The
# windowing library releases every button as the focus goes, after telling
# the game, and the pointer's own release comes later still; the drag was cut
# off first, so neither casts it.
start_recording focus
xdotool windowfocus --sync "$WINDOW"
read -r px py < <(cell_pixel "$sw" "$sh" 60 100)
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool mousedown 1
sleep 0.3
xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
[ "$(xdotool getwindowfocus)" != "$WINDOW" ] || fail "focus: the window kept the focus"
sleep 0.3
xdotool mouseup 1
sleep 0.3
key Escape
end_recording focus
near focus press left 60 100
! grep ' mouse release ' "$WORK/focus.events" >"$WORK/cast" ||
  fail "focus: the window losing the focus mid-drag did not cut the mouse's drag off (the keyboard alone let" \
    "go?), so the button's release cast the wind: $(cat "$WORK/cast")"
replays focus

echo "ok: walking, a drag, a snow cast, a signal and a drag losing the focus recorded and replayed bit for bit"
