#!/usr/bin/env bash
# Replays with the headless runner: levels are reached and rebuilt as the
# rules say, long runs with spells and enemies keep every number finite and
# every actor inside the world, and the same run always gives the same state.
set -u
# The runner is the command given (a program, or node and its script).
SIM=("$@")
HERE="$(cd "$(dirname "$0")" && pwd)"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
failures=0

note_failure() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME ARGS...: runs the simulator, its report in $OUT/NAME.
run() {
  local name="$1"
  shift
  "${SIM[@]}" "$@" >"$OUT/$name" 2>"$OUT/$name.err" || note_failure "$name: exit code $? $(cat "$OUT/$name.err")"
  # Else every field read from a report carries the CR, and each check fails
  # over numbers that look right.
  if grep -q $'\r$' "$OUT/$name"; then
    echo "FAIL: $name: the report's lines end in CR LF, not LF"
    exit 1
  fi
}

# field NAME RECORD N: the N-th field of the record's line (1 is the record's name).
field() { awk -v r="$2" -v n="$3" '$1 == r { print $n; exit }' "$OUT/$1"; }

# Every number finite, live actors inside the world (x 0..249, y at most 140).
check_sane() {
  local name="$1"
  grep -qiE 'nan|inf' "$OUT/$name" && note_failure "$name: a number is not finite: $(grep -iE 'nan|inf' "$OUT/$name" | head -n 1)"
  awk -v name="$name" '
    $1 == "player" { x = $2; y = $3; dead = $11 }
    $1 == "entity" { x = $4; y = $5; dead = $14 }
    ($1 == "player" || $1 == "entity") && dead == 0 && (x < 0 || x > 249 || y > 140) {
      print "FAIL: " name ": actor outside the world: " $0; bad = 1 }
    END { exit bad }' "$OUT/$name" || failures=$((failures + 1))
}

# Walking right from the start of the first tutorial reaches level 1.
run walk --level 0 --frames 100 --events "$HERE/walk-right.events"
[ "$(field walk level 2)" = 1 ] || note_failure "walking right did not reach level 1: $(field walk level 2)"
[ "$(field walk player 8)" = 100 ] || note_failure "the player does not start level 1 with full health"

# Falling off the left plateau of level 2 rebuilds level 2, the player back
# at its start with full health.
run fall --level 2 --frames 400 --events "$HERE/plateau-fall.events"
[ "$(field fall level 2)" = 2 ] || note_failure "a fall changed the level to $(field fall level 2)"
[ "$(field fall player 2)" = 10 ] || note_failure "after the fall the player is at x $(field fall player 2), not 10"
[ "$(field fall player 8)" = 100 ] || note_failure "after the fall the health is $(field fall player 8)"
# The rebuilt world is level 2 from scratch: for some number of frames since
# the rebuild, a fresh level 2 left alone is the same cell for cell and flake
# for flake.
same=""
for k in $(seq 1 399); do
  "${SIM[@]}" --level 2 --frames "$k" >"$OUT/fresh"
  if [ "$(field fresh cells 2)" = "$(field fall cells 2)" ] &&
    [ "$(field fresh snowflakes 3)" = "$(field fall snowflakes 3)" ]; then
    same="$k"
    break
  fi
done
[ -n "$same" ] || note_failure "the rebuilt level 2 is not level 2 built anew"

# Long runs with wind and snow casts everywhere, and with the enemies, idle
# and walking and jumping.
for level in 2 3 4 5 9; do
  run "storm$level" --level "$level" --frames 6000 --events "$HERE/storm.events"
  check_sane "storm$level"
done
for level in 6 7 8; do
  run "idle$level" --level "$level" --frames 5000
  check_sane "idle$level"
  run "walk$level" --level "$level" --frames 5000 --events "$HERE/walk-jump.events"
  check_sane "walk$level"
  run "storm$level" --level "$level" --frames 6000 --events "$HERE/storm.events"
  check_sane "storm$level"
done

# The snowman of level 6 walks over the bridge into the idle player: by
# frame 400 it has pushed it and cost it health; by frame 600 the player has
# lost it all and the level was built again.
run hurt --level 6 --frames 400
health="$(field hurt player 8)"
awk -v h="$health" 'BEGIN { exit !(h > 0 && h < 100) }' || note_failure "the snowman did not hurt the player: health $health"
run rebuilt --level 6 --frames 600
[ "$(field rebuilt level 2)" = 6 ] || note_failure "level 6 was left after the player died"
[ "$(field rebuilt player 8)" = 100 ] || note_failure "no rebuild after the player lost its health"

# The same run twice gives the same state, bit for bit.
run again8 --level 8 --frames 6000 --events "$HERE/storm.events"
cmp -s "$OUT/storm8" "$OUT/again8" || note_failure "two runs of the same events differ"

# Escape ends the run after the update of its frame.
printf '0 key press d\n7 key release escape\n9 key press a\n' >"$OUT/escape.events"
run escape --frames 100 --events "$OUT/escape.events"
[ "$(field escape frames 2)" = 8 ] || note_failure "Escape in frame 7 ran $(field escape frames 2) frames, not 8"

if [ "$failures" -gt 0 ]; then
  echo "$failures replay checks failed"
  exit 1
fi
echo "all replay checks passed"
