#!/usr/bin/env bash
# The game can be won: playthrough.events plays from level 0 into the
# credits (level 10), reaching them exactly at the frame its end record
# states and not a frame earlier, and reaching every level on the way at the
# frame its "# level N from frame F" line states. A change of the rules, a
# level or the order of random draws that breaks this must either be wrong or
# come with a new route (docs/tools.md, The playthrough). The runner's
# --splits say the same as those lines, and so does the table of the
# playthrough's levels in that page.
set -u
# The runner is the command given (a program, or node and its script).
SIM=("$@")
HERE="$(cd "$(dirname "$0")" && pwd)"
FILE="$HERE/../../data/playthrough.events"
# The page whose table lists the levels with the frame each is reached at.
TABLE="$HERE/../../docs/tools.md"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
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

# The splits: the report as it is, then a line a level, each with the frame
# its comment states, its time at 60 frames a second (truncated to the
# hundredth) and the frames to the next level's, or to the end.
"${SIM[@]}" --events "$FILE" --splits >"$OUT/splits.out"
head -c "${#report}" "$OUT/splits.out" | cmp -s - <(printf '%s' "$report") ||
  note_failure "--splits changed the report"
tail -c +$((${#report} + 2)) "$OUT/splits.out" >"$OUT/splits"
awk -v end="$end" '
  function clock(f) { return sprintf("%d:%02d.%02d", int(f / 3600), int(f / 60) % 60, int((f % 60) * 100 / 60)) }
  BEGIN { n = 1; level[0] = 0; from[0] = 0 }
  $1 == "#" && $2 == "level" && $4 == "from" && $5 == "frame" { level[n] = $3; from[n] = $6; n++ }
  END {
    from[n] = end
    for (i = 0; i < n; i++) printf "split %d %d %s %d %s\n", level[i], from[i], clock(from[i]), from[i + 1] - from[i], clock(from[i + 1] - from[i])
  }' "$FILE" >"$OUT/expected-splits"
cmp -s "$OUT/splits" "$OUT/expected-splits" ||
  note_failure "the splits (>) are not the file's level lines (<): $(diff "$OUT/expected-splits" "$OUT/splits")"
grep -qx 'split 10 18659 5:10.98 0 0:00.00' "$OUT/splits" || note_failure "the credits' split is not at 5:10.98"

# The documentation's table: a row a level, the frame it is reached at and
# the frames it takes as the splits say (numbers with thousands commas), the
# last, the credits, taking none.
awk -F'|' '/^\| level \| reached at frame \| frames it takes \|/ { on = 1; next }
  on && /^\|---/ { next }
  on && /^\|/ { gsub(/[ ,]/, "", $2); gsub(/[ ,]/, "", $3); gsub(/[ ,]/, "", $4)
    print $2, $3 ($4 == "" ? "" : " " $4); next }
  on { exit }' "$TABLE" >"$OUT/table"
awk 'NR > 1 { print level, from, own } { level = $2; from = $3; own = $5 } END { print level, from }' \
  "$OUT/splits" >"$OUT/expected-table"
[ -s "$OUT/table" ] || note_failure "no table of the playthrough's levels in $TABLE"
cmp -s "$OUT/table" "$OUT/expected-table" ||
  note_failure "the table (>) in $TABLE is not the splits (<) (level, reached at, frames): $(diff "$OUT/expected-table" "$OUT/table")"

[ "$failures" -eq 0 ] && echo "the playthrough reaches the credits at frame $end"
exit "$((failures > 0))"
