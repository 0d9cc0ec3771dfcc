#!/usr/bin/env bash
# The fastest known way through each level (data/records/level-N.events):
# every record starts at its level's fresh start, as its level record and
# its name say, and reaches the next level exactly after the frames of its
# end record and not a frame earlier, and ends with the check line by which
# the runner says so too. Every level that the route finder wins from its
# fresh start has one. Records are renewed by scripts/records, which
# keeps a new route only when it replays this way and is faster. The time
# each record's comment gives is its split, and the table of the records in
# the tools' page gives each one's frames and time, beside the playthrough's
# split of the same level.
set -u
# The runner is the command given (a program, or node and its script).
SIM=("$@")
HERE="$(cd "$(dirname "$0")" && pwd)"
DIR="$HERE/../../data/records"
TABLE="$HERE/../../docs/tools.md"
PLAYTHROUGH="$HERE/../../data/playthrough.events"
# Every level before the credits: the finder wins each from its fresh start.
EXPECTED=(0 1 2 3 4 5 6 7 8 9)
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
failures=0
note_failure() { echo "FAIL: $*"; failures=$((failures + 1)); }

record() { awk -v r="$2" '$1 == r { print $2; exit }' "$1"; }
clock() { awk -v f="$1" 'BEGIN { printf "%d:%02d.%02d", int(f / 3600), int(f / 60) % 60, int((f % 60) * 100 / 60) }'; }

# The table's rows: level, record, time and the playthrough's split
# (thousands commas dropped).
awk -F'|' '/^\| level \| record \| time \|/ { on = 1; next }
  on && /^\|---/ { next }
  on && /^\|/ { for (i = 2; i <= 7; i++) gsub(/^ +| +$/, "", $i); gsub(/,/, "", $3); gsub(/,/, "", $7)
    print $2, $3, $4, $7; next }
  on { exit }' "$TABLE" >"$OUT/table"
[ -s "$OUT/table" ] || note_failure "no table of the records in $TABLE"
# The playthrough's own frames on each level, from its level lines.
awk '$1 == "end" { end = $2 } $1 == "#" && $2 == "level" && $4 == "from" && $5 == "frame" { from[$3] = $6 }
  END { from[0] = 0; for (l = 0; l < 10; l++) print l, from[l + 1] - from[l] }' "$PLAYTHROUGH" >"$OUT/playthrough"

for level in "${EXPECTED[@]}"; do
  [ -f "$DIR/level-$level.events" ] || note_failure "no record of level $level"
done

checked=0
for file in "$DIR"/*; do
  name="$(basename "$file")"
  if ! [[ "$name" =~ ^level-([0-9])\.events$ ]]; then
    note_failure "$name is not a record (level-N.events, N from 0 to 9)"
    continue
  fi
  level="${BASH_REMATCH[1]}"
  next=$((level + 1))
  start="$(record "$file" level)"
  end="$(record "$file" end)"
  [ "$start" = "$level" ] || note_failure "$name starts on level '$start', not $level"
  [[ "$end" =~ ^[1-9][0-9]*$ ]] || {
    note_failure "$name has no end record"
    continue
  }
  report="$("${SIM[@]}" --events "$file" --splits 2>"$OUT/verdict")"
  # Else every number read from a report carries the CR, and each check
  # fails over numbers that look right.
  if [[ "$report" == *$'\r'* ]]; then
    note_failure "$name: the report's lines end in CR LF, not LF"
    continue
  fi
  frames="$(echo "$report" | awk '$1 == "frames" { print $2 }')"
  reached="$(echo "$report" | awk '$1 == "level" { print $2 }')"
  before="$("${SIM[@]}" --events "$file" --frames $((end - 1)) 2>/dev/null | awk '$1 == "level" { print $2 }')"
  [ "$frames" = "$end" ] || note_failure "$name ran $frames frames, not the $end of its end record"
  [ "$reached" = "$next" ] || note_failure "$name ends on level $reached, not on level $next after $end frames"
  [ "$before" = "$level" ] || note_failure "$name is on level $before after $((end - 1)) frames: it claims $end"
  tail -n 1 "$file" | grep -qE '^# check [0-9a-f]{16} rules [0-9]+$' || note_failure "$name does not end with its check line"
  grep -qE "^verified: level $next at frame $end \([0-9]+:[0-9]{2}\.[0-9]{2}\)$" "$OUT/verdict" ||
    note_failure "$name is not verified by its check line: $(cat "$OUT/verdict")"
  time="$(echo "$report" | awk -v l="$next" '$1 == "split" && $2 == l { print $4 }')"
  [ "$time" = "$(clock "$end")" ] || note_failure "$name: the split of level $next is '$time', not $(clock "$end")"
  grep -qF " $end frames ($time)." "$file" ||
    note_failure "$name: its comment does not give its time, $end frames ($time)"
  own="$(awk -v l="$level" '$1 == l { print $2 }' "$OUT/playthrough")"
  row="$(awk -v l="$level" '$1 == l' "$OUT/table")"
  [ "$row" = "$level $end $time $own ($(clock "$own"))" ] ||
    note_failure "the table in $TABLE has '$row' for level $level, not '$level $end $time $own ($(clock "$own"))'"
  checked=$((checked + 1))
done

[ "$failures" -eq 0 ] && echo "the $checked records each reach the next level at the frame they claim"
exit "$((failures > 0))"
