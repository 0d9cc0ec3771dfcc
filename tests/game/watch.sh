#!/usr/bin/env bash
# The watcher shows an events file in the game's window frame by frame as the
# runner plays it: the state after the file's last frame is the runner's to
# the bit (from the file's level, with the runner's start state), the
# window's own keys and buttons are not played, an Escape in the file ends
# the run but not the watching, and the game goes on without input until
# Escape or a signal. With the report it says on stderr what the runner says
# of the file: its splits and, for a file with a check line, whether it ends
# where it was written to end. The watcher sits beside the game in the build
# folder.
source "$(dirname "$0")/lib.sh"
TOOLS="$(dirname "$GAME")"
WATCH="$TOOLS/snowcaster-watch"
SIM="$TOOLS/snowcaster-sim"
RECORDED="$(dirname "$0")/../sim/recorded.events"

# A malformed file is told by its line, before any window opens.
printf 'level 1\n5 key press d\n3 key press a\n' >"$WORK/bad.events"
"$WATCH" "$WORK/bad.events" >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 2 ] || fail "a malformed file: exit code $status"
grep -q "^$WORK/bad.events:3: " "$WORK/err" || fail "a malformed file: stderr was '$(cat "$WORK/err")'"

require_display
read -r sw sh < <(screen_size)

# start_watching NAME: the watcher on $WORK/NAME.events, its stdout into
# $WORK/NAME.report, through lib.sh's start_game.
start_watching() {
  printf '#!/bin/sh\nexec "%s" "%s" >"%s"\n' "$WATCH" "$WORK/$1.events" "$WORK/$1.report" >"$WORK/$1.sh"
  chmod +x "$WORK/$1.sh"
  local saved="$GAME"
  GAME="$WORK/$1.sh"
  start_game
  GAME="$saved"
}

# reported NAME: waits until the watcher has printed its report (the file's
# last frame has run), then compares it with the runner's, and its error
# output with the runner's splits and verdict.
reported() {
  local i
  for i in $(seq 200); do
    grep -q '^gusts ' "$WORK/$1.report" 2>/dev/null && break
    sleep 0.1
  done
  "$SIM" --events "$WORK/$1.events" --splits >"$WORK/$1.sim" 2>"$WORK/$1.verdict" ||
    fail "$1: the runner refused the file"
  grep -v '^split ' "$WORK/$1.sim" | cmp -s "$WORK/$1.report" - ||
    fail "$1: the watched run differs from the runner's: $(diff "$WORK/$1.report" <(grep -v '^split ' "$WORK/$1.sim"))"
  { grep '^split ' "$WORK/$1.sim"; cat "$WORK/$1.verdict"; } >"$WORK/$1.said"
  for i in $(seq 20); do
    cmp -s "$WORK/stderr" "$WORK/$1.said" && return 0
    sleep 0.1
  done
  fail "$1: the watcher's stderr is not the runner's splits and verdict: $(diff "$WORK/$1.said" "$WORK/stderr")"
}

# Holding D walks into level 1 by frame 100; the window's own A, Space and
# a drag are not played.
printf '# walks right\nlevel 0\nend 150\n0 key press d\n' >"$WORK/walk.events"
start_watching walk
xdotool keydown --window "$WINDOW" a
key space
read -r px py < <(cell_pixel "$sw" "$sh" 100 60)
xdotool mousemove "$px" "$py" mousedown 1
read -r px py < <(cell_pixel "$sw" "$sh" 200 60)
xdotool mousemove "$px" "$py" mouseup 1
reported walk
xdotool keyup --window "$WINDOW" a
[ "$(awk '$1 == "level" { print $2 }' "$WORK/walk.report")" = 1 ] || fail "walk: level 1 was not reached"
# What the window shows: level 1's health bar, full.
screenshot "$WORK/walk.png"
read -r px py < <(cell_pixel "$sw" "$sh" 50 131)
[ "$(pixel "$WORK/walk.png" "$px" "$py")" = "255,249,99" ] ||
  fail "walk: no full health bar on the screen: $(pixel "$WORK/walk.png" "$px" "$py")"
# After the file the game goes on, until Escape.
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "walk: the watcher ended with the file"
key Escape
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "walk: exit code $GAME_STATUS after Escape"

# From the second tutorial, with a snow cast and a wind drag; the file's
# Escape ends the run after its frame, and the watching goes on until a
# signal.
cat >"$WORK/snow.events" <<'END'
level 4
end 400
10 key press d
30 mouse press right 225.5 40.5
40 mouse press left 100 80
52 mouse release left 140 70
60 key release d
90 key press escape
90 key release escape
200 key press a
END
start_watching snow
reported snow
[ "$(awk '$1 == "frames" { print $2 }' "$WORK/snow.report")" = 91 ] || fail "snow: the run did not end after the file's Escape"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "snow: the file's Escape ended the watching"
kill -TERM "$GAME_PID"
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "snow: exit code $GAME_STATUS after a signal"
cmp -s "$WORK/stderr" "$WORK/snow.said" || fail "unexpected error output: $(cat "$WORK/stderr")"

# A file that the recorder wrote is verified; the same with an event a frame
# later is not, in the runner's words.
for name in recorded moved; do
  if [ "$name" = recorded ]; then
    cp "$RECORDED" "$WORK/$name.events"
  else
    awk '$1 == 24 { $1 = 25 } { print }' "$RECORDED" >"$WORK/$name.events"
  fi
  start_watching "$name"
  reported "$name"
  key Escape
  wait_game 10
  [ "$GAME_STATUS" -eq 0 ] || fail "$name: exit code $GAME_STATUS after Escape"
done
grep -q '^verified: level 5 at frame 95 ' "$WORK/recorded.said" || fail "recorded: $(cat "$WORK/recorded.said")"
grep -q '^not verified: the file was changed' "$WORK/moved.said" || fail "moved: $(cat "$WORK/moved.said")"

echo "ok: watched runs are the runner's, bit for bit; the window's input is not played"
