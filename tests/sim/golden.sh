#!/usr/bin/env bash
# The game's results are defined to the bit: the state after the same run
# must stay exactly what it was when these reports were recorded. A change
# here is a change of behaviour; record anew only on purpose, with
#   tests/sim/golden.sh build/snowcaster-sim --record
set -u
SIM="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"
failures=0
for level in 0 1 2 3 4 5 6 7 8 9 10; do
  expected="$HERE/golden/level$level.txt"
  if [ "${2:-}" = "--record" ]; then
    "$SIM" --level "$level" --frames 3000 --events "$HERE/storm.events" >"$expected"
    continue
  fi
  if ! diff -u "$expected" <("$SIM" --level "$level" --frames 3000 --events "$HERE/storm.events"); then
    echo "FAIL: level $level no longer plays out as recorded"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "every level plays out bit for bit as recorded"
exit "$((failures > 0))"
