#!/usr/bin/env bash
# The route finder's command line: it beats levels 0, 1, 4 and 9 within
# seconds with routes that the runner replays into the next level at the
# stated end and not a frame earlier, and verifies by their check line; the
# same arguments give the same route; --from goes on from the end of a
# file; --grow-snow wins level 3; --fastest finds a faster route than the
# first, the same for any number of jobs; giving up and bad arguments are
# one clear line with their own exit codes; long searches show progress.
set -u
ROUTE="$1"
SIM="$2"
SECONDS_ALLOWED="$3"
# Enough for a few rounds of --fastest after level 9's first route.
FASTEST_BUDGET="${4:-400000}"
# Enough for a search of level 3 of more than a second and a half.
PROGRESS_BUDGET="${5:-400000}"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
failures=0
note_failure() { echo "FAIL: $*"; failures=$((failures + 1)); }

# level_after FILE [FRAMES]: the level the runner is on after the file's run
# (or after FRAMES frames of it).
level_after() {
  if [ -n "${2:-}" ]; then
    "$SIM" --events "$1" --frames "$2" 2>/dev/null | awk '$1 == "level" { print $2 }'
  else
    "$SIM" --events "$1" | awk '$1 == "level" { print $2 }'
  fi
}
record() { awk -v r="$2" '$1 == r { print $2; exit }' "$1"; }

# check_route FILE START_LEVEL GOAL_LEVEL
check_route() {
  local file="$1" start="$2" goal="$3"
  local end
  end="$(record "$file" end)"
  [ "$(record "$file" level)" = "$start" ] || note_failure "$file: level record $(record "$file" level), not $start"
  [ -n "$end" ] || { note_failure "$file: no end record"; return; }
  [ "$(level_after "$file")" = "$goal" ] || note_failure "$file: the run ends on level $(level_after "$file"), not $goal"
  [ "$(level_after "$file" $((end - 1)))" = "$((goal - 1))" ] || note_failure "$file: level $goal is reached before frame $end"
  [ "$(tail -n 1 "$file" | grep -cE '^# check [0-9a-f]{16} rules [0-9]+$')" = 1 ] ||
    note_failure "$file: the last line is no check line: $(tail -n 1 "$file")"
  "$SIM" --events "$file" 2>&1 >/dev/null | grep -qE "^verified: level $goal at frame $end \([0-9]+:[0-9]{2}\.[0-9]{2}\)$" ||
    note_failure "$file: the runner does not verify it: $("$SIM" --events "$file" 2>&1 >/dev/null)"
}

for level in 0 1 4 9; do
  start=$(date +%s%N)
  "$ROUTE" --level "$level" --out "$OUT/level$level.events" 2>"$OUT/err$level" ||
    note_failure "level $level: exit code $?: $(cat "$OUT/err$level")"
  took=$((($(date +%s%N) - start) / 1000000))
  [ "$took" -lt $((SECONDS_ALLOWED * 1000)) ] || note_failure "level $level took $took ms, more than $SECONDS_ALLOWED s"
  check_route "$OUT/level$level.events" "$level" $((level + 1))
  grep -q "^snowcaster-route: level $level reached its goal in " "$OUT/err$level" ||
    note_failure "level $level: no closing line: $(cat "$OUT/err$level")"
done

# The same arguments give the same route, to the byte; without --out it
# goes to stdout.
"$ROUTE" --level 1 --seed 1 2>/dev/null >"$OUT/stdout1.events"
cmp -s "$OUT/stdout1.events" "$OUT/level1.events" || note_failure "the same search gave another route"
"$ROUTE" --level 1 --seed 7 --out "$OUT/seed7a.events" 2>/dev/null
"$ROUTE" --level 1 --seed 7 --out "$OUT/seed7b.events" 2>/dev/null
cmp -s "$OUT/seed7a.events" "$OUT/seed7b.events" || note_failure "seed 7 gave two routes"
check_route "$OUT/seed7a.events" 1 2

# --from: the output is the prefix and then the route, from level 0 on.
"$ROUTE" --level 1 --from "$OUT/level0.events" --out "$OUT/from.events" 2>"$OUT/err" ||
  note_failure "--from: exit code $?: $(cat "$OUT/err")"
check_route "$OUT/from.events" 0 2
grep -v '^#' "$OUT/level0.events" | tail -n +3 >"$OUT/level0-events"
head -n "$(($(wc -l <"$OUT/level0-events") + 2))" "$OUT/from.events" | tail -n +3 >"$OUT/from-head"
cmp -s "$OUT/from-head" "$OUT/level0-events" || note_failure "--from does not start with the prefix's events"

# --grow-snow wins level 3, which the plain search gives up on below: it
# grows the snow round the mass with wind and rides it up. The cursor of
# every drag and cast stays inside the grid, where a player's can be.
"$ROUTE" --level 3 --grow-snow --budget 1000000 --out "$OUT/level3.events" 2>"$OUT/err3" ||
  note_failure "--grow-snow on level 3: exit code $?: $(tail -n 1 "$OUT/err3")"
check_route "$OUT/level3.events" 3 4
outside="$(awk '$2 == "mouse" && ($5 < 0 || $5 > 250 || $6 < 0 || $6 > 140)' "$OUT/level3.events")"
[ -z "$outside" ] || note_failure "--grow-snow points outside the grid: $(echo "$outside" | head -n 3)"

# --fastest searches on after the first route and keeps only a faster one:
# its closing line gives both counts, its route replays, and the number of
# jobs changes neither by a byte.
for jobs in 1 3; do
  "$ROUTE" --level 9 --fastest --budget "$FASTEST_BUDGET" --jobs "$jobs" --out "$OUT/fast$jobs.events" \
    2>"$OUT/errfast$jobs" || note_failure "--fastest --jobs $jobs: exit code $?: $(cat "$OUT/errfast$jobs")"
done
cmp -s "$OUT/fast1.events" "$OUT/fast3.events" || note_failure "--jobs 3 found another route than --jobs 1"
[ "$(tail -n 1 "$OUT/errfast1")" = "$(tail -n 1 "$OUT/errfast3")" ] ||
  note_failure "--jobs 3 searched otherwise than --jobs 1: $(tail -n 1 "$OUT/errfast1") / $(tail -n 1 "$OUT/errfast3")"
check_route "$OUT/fast1.events" 9 10
closing='^snowcaster-route: level 9 reached its goal in ([0-9]+) frames at the fastest, ([0-9]+) by the first route \(([0-9]+) frames searched, [0-9]+ rounds after the first route(, every line of their choices tried)?\); the run ends at frame ([0-9]+)$'
if [[ "$(tail -n 1 "$OUT/errfast1")" =~ $closing ]]; then
  fastest="${BASH_REMATCH[1]}" first="${BASH_REMATCH[2]}" searched="${BASH_REMATCH[3]}"
  [ "$first" = "$(record "$OUT/level9.events" end)" ] || note_failure "the first route took $first frames, the plain search's $(record "$OUT/level9.events" end)"
  [ "$fastest" -lt "$first" ] || note_failure "--fastest found nothing faster than the first route's $first frames"
  [ "$fastest" = "$(record "$OUT/fast1.events" end)" ] || note_failure "the closing line's $fastest frames are not the route's"
  [ "$searched" -le "$FASTEST_BUDGET" ] || note_failure "$searched frames searched, over the budget of $FASTEST_BUDGET"
else
  note_failure "--fastest: no closing line with both counts: $(cat "$OUT/errfast1")"
fi
fastest_progress='^snowcaster-route: level 9: fastest route [0-9]+ frames, first [0-9]+, [0-9]+ rounds, [0-9]+ frames searched, [0-9]+ frames/s$'
grep -qE "$fastest_progress" "$OUT/errfast1" || note_failure "--fastest showed no progress: $(cat "$OUT/errfast1")"
# A search that has tried every line its choices make stops before its budget.
"$ROUTE" --level 0 --fastest --budget 100000000 --jobs 2 --out "$OUT/fast0.events" 2>"$OUT/errfast0"
grep -q '^snowcaster-route: level 0 reached its goal in 17 frames at the fastest, 17 by the first route (.*, every line of their choices tried)' \
  "$OUT/errfast0" || note_failure "level 0 did not stop once every line was tried: $(cat "$OUT/errfast0")"

# Giving up: exit code 1, one line, nothing written.
expect_one_line() {
  local status="$1" pattern="$2"
  shift 2
  "$ROUTE" "$@" >"$OUT/out" 2>"$OUT/err"
  local got=$?
  [ "$got" -eq "$status" ] || note_failure "'$*': exit code $got, not $status"
  [ -s "$OUT/out" ] && note_failure "'$*': wrote to stdout"
  grep -qE "$pattern" "$OUT/err" || note_failure "'$*': stderr lacks /$pattern/: $(cat "$OUT/err")"
}
expect_one_line 1 '^snowcaster-route: gave up on level 3 after [0-9]+ frames searched: the budget of 1000 frames is spent' \
  --level 3 --budget 1000 --out "$OUT/none.events"
[ "$(wc -l <"$OUT/err")" -eq 1 ] || note_failure "giving up took more than one line: $(cat "$OUT/err")"
[ -e "$OUT/none.events" ] && note_failure "a search that gave up wrote a file"
expect_one_line 1 '^snowcaster-route: gave up on level 10 at once: the level has no goal' --level 10
[ "$(wc -l <"$OUT/err")" -eq 1 ] || note_failure "the credits took more than one line"

# Usage and file errors: exit code 2.
for args in "" "--level" "--level x" "--level -1" "--level 2147483647" "--level 1 --budget 0" \
  "--level 1 --seed -1" "--level 1 --bogus" "extra" "--level 1 --jobs 2" "--level 1 --fastest --jobs 0"; do
  # shellcheck disable=SC2086
  expect_one_line 2 '^snowcaster-route: ' $args
done
printf '0 key press d\n' >"$OUT/endless.events"
expect_one_line 2 "^$OUT/endless.events: the prefix has no end record" --level 0 --from "$OUT/endless.events"
expect_one_line 2 "^$OUT/level0.events: the prefix ends on level 1, not on level 4" --level 4 --from "$OUT/level0.events"
expect_one_line 2 "^$OUT/missing.events: " --level 0 --from "$OUT/missing.events"
expect_one_line 2 "^$OUT: " --level 0 --from "$OUT"
printf 'end 3\nlevel 1\nlevel 1\n' >"$OUT/bad.events"
expect_one_line 2 "^$OUT/bad.events:3: " --level 1 --from "$OUT/bad.events"
expect_one_line 2 "^$OUT/nodir/x.events: " --level 0 --out "$OUT/nodir/x.events"
# A route that cannot be written to the standard output (a full disk) is
# one line and exit code 2, not a success.
if [ -w /dev/full ]; then
  "$ROUTE" --level 0 >/dev/full 2>"$OUT/err"
  status=$?
  [ "$status" -eq 2 ] || note_failure "a full disk: exit code $status, not 2"
  [ "$(grep -c '^snowcaster-route: cannot write the standard output: No space left on device$' "$OUT/err")" -eq 1 ] ||
    note_failure "a full disk: $(cat "$OUT/err")"
fi

# A search of more than a second shows progress on stderr: plain lines, as
# stderr is a file here, none rewritten in place; a shorter one shows none.
start=$(date +%s%N)
"$ROUTE" --level 3 --budget "$PROGRESS_BUDGET" >/dev/null 2>"$OUT/progress"
took=$((($(date +%s%N) - start) / 1000000))
progress='^snowcaster-route: level 3: best distance [0-9.]+ cells, .* [0-9]+ frames searched, [0-9]+ frames/s$'
if [ "$took" -gt 1500 ]; then
  grep -qE "$progress" "$OUT/progress" || note_failure "no progress lines in $took ms: $(cat "$OUT/progress")"
elif [ "$took" -lt 900 ]; then
  grep -qE "$progress" "$OUT/progress" && note_failure "progress lines from a search of $took ms"
fi
grep -q $'\r' "$OUT/progress" && note_failure "progress into a file rewrites lines in place"
tail -n 1 "$OUT/progress" | grep -q '^snowcaster-route: gave up on level 3' || note_failure "the last line is not the verdict"
grep -q 'level 0: best' "$OUT/err0" && note_failure "the quick search of level 0 showed progress"

# On a terminal (a pseudo-terminal from script(1)) the progress is one line
# rewritten in place, and the verdict starts a line of its own.
if command -v script >/dev/null; then
  start=$(date +%s%N)
  script -qec "'$ROUTE' --level 3 --budget $PROGRESS_BUDGET >/dev/null" "$OUT/tty" >/dev/null
  took=$((($(date +%s%N) - start) / 1000000))
  tr -d '\n' <"$OUT/tty" | grep -qE $'\rsnowcaster-route: level 3: best distance' ||
    { [ "$took" -le 1500 ] || note_failure "no progress rewritten in place on a terminal in $took ms: $(cat -A "$OUT/tty")"; }
  grep -qE '^snowcaster-route: gave up on level 3' "$OUT/tty" || note_failure "the verdict does not start its own line on a terminal"
fi

[ "$failures" -eq 0 ] && echo "the route finder behaves"
exit "$((failures > 0))"
