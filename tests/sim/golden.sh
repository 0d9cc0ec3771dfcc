#!/usr/bin/env bash
# The game's results are defined to the bit: the state after the same run
# must stay exactly what it was when these reports were recorded. A change
# here is a change of behaviour; record anew only on purpose, with
#   tests/sim/golden.sh --record build/snowcaster-sim
# The runner is the command given, so the same reports check it under node:
#   tests/sim/golden.sh node build-web/snowcaster-sim.js
set -u
record=no
if [ "${1:-}" = "--record" ]; then
  record=yes
  shift
fi
SIM=("$@")
HERE="$(cd "$(dirname "$0")" && pwd)"
REPORT="$(mktemp)"
trap 'rm -f "$REPORT"' EXIT
failures=0
for level in 0 1 2 3 4 5 6 7 8 9 10; do
  expected="$HERE/golden/level$level.txt"
  if [ "$record" = yes ]; then
    "${SIM[@]}" --level "$level" --frames 3000 --events "$HERE/storm.events" >"$expected"
    continue
  fi
  "${SIM[@]}" --level "$level" --frames 3000 --events "$HERE/storm.events" >"$REPORT"
  cmp -s "$expected" "$REPORT" && continue
  failures=$((failures + 1))
  # Lines that differ by a CR alone look the same in a diff.
  if sed 's/\r$//' "$REPORT" | cmp -s "$expected" -; then
    echo "FAIL: level $level plays out as recorded, but the report's lines end in CR LF, not LF"
  else
    diff -u "$expected" "$REPORT"
    echo "FAIL: level $level no longer plays out as recorded"
  fi
done
[ "$failures" -eq 0 ] && echo "every level plays out bit for bit as recorded"
exit "$((failures > 0))"
