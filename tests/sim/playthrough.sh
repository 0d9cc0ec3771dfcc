#!/usr/bin/env bash
# The game can be won: playthrough.events plays from level 0 into the
# credits (level 10), reaching them exactly at the frame its end record
# states and not a frame earlier, and reaching every level on the way at the
# frame its "# level N from frame F" line states. A change of the rules, a
# level or the order of random draws that breaks this must either be wrong or
# come with a new route (see the README).
set -u
# The runner is the command given (a program, or node and its script).
SIM=("$@")
HERE="$(cd "$(dirname "$0")" && pwd)"
FILE="$HERE/../../data/playthrough.events"
failures=0
note_failure() { echo "FAIL: $*"; failures=$((failures + 1)); }

level_after() { "${SIM[@]}" --events "$FILE" --frames "$1" | awk '$1 == "level" { print $2 }'; }

end="$(awk '$1 == "end" { print $2; exit }' "$FILE")"
[ "$(awk '$1 == "level" { print $2; exit }' "$FILE")" = 0 ] || note_failure "the playthrough does not start on level 0"
report="$("${SIM[@]}" --events "$FILE")"
# Else every number read from a report carries the CR, and each check fails
# over numbers that look right.
if [[ "$report" == *$'\r'* ]]; then
  echo "FAIL: the report's lines end in CR LF, not LF"
  exit 1
fi
[ "$(echo "$report" | awk '$1 == "frames" { print $2 }')" = "$end" ] || note_failure "the run did not take its $end frames"
[ "$(echo "$report" | awk '$1 == "level" { print $2 }')" = 10 ] ||
  note_failure "the playthrough ends on level $(echo "$report" | awk '$1 == "level" { print $2 }'), not in the credits"

# Every level change where the file says it is: the level is reached after
# frame F (F frames run) and not after F - 1. The credits' line is the end.
while read -r level frame; do
  [ "$(level_after "$frame")" = "$level" ] || note_failure "level $level is not reached by frame $frame"
  [ "$(level_after $((frame - 1)))" = $((level - 1)) ] || note_failure "level $level is reached before frame $frame"
  [ "$level" = 10 ] && [ "$frame" != "$end" ] && note_failure "the credits' frame $frame is not the end $end"
done < <(awk '$1 == "#" && $2 == "level" && $4 == "from" && $5 == "frame" { print $3, $6 }' "$FILE")
[ "$(grep -cE '^# level [0-9]+ from frame ' "$FILE")" = 10 ] || note_failure "the file does not state where all ten level changes are"

[ "$failures" -eq 0 ] && echo "the playthrough reaches the credits at frame $end"
exit "$((failures > 0))"
