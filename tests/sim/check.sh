#!/usr/bin/env bash
# Saved runs that prove where they end. The files the tools write end with a
# check line, by which the runner says on stderr that each ends where it was
# written to end; a file with one event moved by a frame, or made by other
# rules, is told apart in one line that says so and where it ends instead;
# a run that --level or --frames changes is not checked; a file without the
# line says nothing. Whatever is said, the report on stdout and the exit
# code are what they would be without the line. The runner for node and the
# one under wine pass this from the same files with the same words.
#
# recorded.events was written by snowcaster-record --level 4 (a walk through
# the door, a wind drag, a snow cast and Escape), routed.events by
# snowcaster-route --level 8. A change of the rules' behaviour raises their
# version: these then say "made by version ...", and are made again with the
# same commands, with the lines below that name their ends.
set -u
# The runner is the command given (a program, or node and its script).
SIM=("$@")
HERE="$(cd "$(dirname "$0")" && pwd)"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
failures=0
note_failure() { echo "FAIL: $*"; failures=$((failures + 1)); }

# said FILE LINE [ARGS...]: the runner plays FILE with exit code 0 and says
# LINE, one line, on stderr (no LINE: nothing); its report is that of the
# file without its check line.
said() {
  local file="$1" line="$2"
  shift 2
  "${SIM[@]}" --events "$file" "$@" >"$OUT/out" 2>"$OUT/err"
  local status=$?
  [ "$status" -eq 0 ] || note_failure "$(basename "$file") $*: exit code $status: $(cat "$OUT/err")"
  # A CR before the newline is a fault of its own, not a word of the verdict.
  if grep -q $'\r' "$OUT/err"; then
    note_failure "$(basename "$file") $*: the verdict's line ends in CR LF"
  elif [ -n "$line" ]; then
    [ "$(cat "$OUT/err")" = "$line" ] || note_failure "$(basename "$file") $*: said '$(cat "$OUT/err")', not '$line'"
  else
    [ ! -s "$OUT/err" ] || note_failure "$(basename "$file") $*: said '$(cat "$OUT/err")', not nothing"
  fi
  grep -v '^# check ' "$file" >"$OUT/unchecked.events"
  "${SIM[@]}" --events "$OUT/unchecked.events" "$@" >"$OUT/unchecked.out" 2>/dev/null
  cmp -s "$OUT/out" "$OUT/unchecked.out" || note_failure "$(basename "$file") $*: the check line changed the report"
}

# Every kind of file the tools write, as they wrote it.
said "$HERE/recorded.events" "verified: level 5 at frame 95 (0:01.58)"
said "$HERE/routed.events" "verified: level 9 at frame 830 (0:13.83)"
# A check line from a CR LF copy of the file.
sed 's/$/\r/' "$HERE/routed.events" >"$OUT/crlf.events"
said "$OUT/crlf.events" "verified: level 9 at frame 830 (0:13.83)"

# One event a frame later: the walk of the recording, the first step of the
# route, which then falls short of the door.
awk '$1 == 24 { $1 = 25 } { print }' "$HERE/recorded.events" >"$OUT/moved-walk.events"
said "$OUT/moved-walk.events" "not verified: the file was changed after it was written; it ends on level 5 at frame 95 (0:01.58)"
awk 'NR == 3 { $1 += 1 } { print }' "$HERE/routed.events" >"$OUT/moved-step.events"
said "$OUT/moved-step.events" "not verified: the file was changed after it was written; it ends on level 8 at frame 830 (0:13.83)"
# The same move in a file made by the next version of the rules is told as
# such; without the move, those rules played it as these do.
rules="$(awk '$2 == "check" { print $5 }' "$HERE/routed.events")"
next=$((rules + 1))
sed "s/ rules $rules\$/ rules $next/" "$OUT/moved-step.events" >"$OUT/other-rules.events"
said "$OUT/other-rules.events" \
  "not verified: made by version $next of the rules, this is version $rules; it ends on level 8 at frame 830 (0:13.83)"
sed "s/ rules $rules\$/ rules $next/" "$HERE/routed.events" >"$OUT/same-play.events"
said "$OUT/same-play.events" "verified: level 9 at frame 830 (0:13.83)"

# The command line makes another run, unless it says what the file says.
said "$HERE/routed.events" "not checked: --level or --frames changed the run" --frames 829
said "$HERE/routed.events" "not checked: --level or --frames changed the run" --frames 831
said "$HERE/routed.events" "not checked: --level or --frames changed the run" --level 7
said "$HERE/routed.events" "verified: level 9 at frame 830 (0:13.83)" --level 8 --frames 830
# --splits adds its lines to the report alone.
said "$HERE/recorded.events" "verified: level 5 at frame 95 (0:01.58)" --splits
tail -n 2 "$OUT/out" >"$OUT/splits"
printf 'split 4 0 0:00.00 73 0:01.21\nsplit 5 73 0:01.21 22 0:00.36\n' | cmp -s - "$OUT/splits" ||
  note_failure "the recording's splits are: $(cat "$OUT/splits")"

# Files of before play as they did, and say nothing.
said "$HERE/walk-right.events" ""
said "$HERE/storm.events" "" --level 3 --frames 600
said "$HERE/../../data/playthrough.events" ""

[ "$failures" -eq 0 ] && echo "written runs verify, changed ones are told apart"
exit "$((failures > 0))"
