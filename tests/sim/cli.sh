#!/usr/bin/env bash
# The runner's command line: help, usage errors, and unreadable or malformed
# events files give one message, exit code 2 and nothing on stdout.
set -u
SIM="$1"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS STDOUT_EMPTY(yes|no) STDERR_PATTERN ARGS...
expect() {
  local status="$1" quiet="$2" pattern="$3"
  shift 3
  "$SIM" "$@" >"$OUT/out" 2>"$OUT/err"
  local got=$?
  [ "$got" -eq "$status" ] || fail "'$*': exit code $got, not $status"
  if [ "$quiet" = yes ] && [ -s "$OUT/out" ]; then fail "'$*': wrote to stdout"; fi
  if [ -n "$pattern" ] && ! grep -qE "$pattern" "$OUT/err"; then fail "'$*': stderr lacks /$pattern/: $(cat "$OUT/err")"; fi
}

expect 0 no "" --help
grep -q '^usage: snowcaster-sim' "$OUT/out" || fail "--help does not print the usage"
for args in "--bogus" "--level" "--level -1" "--level x" "--level 1.5" "--frames -3" "--frames" \
  "--frames 9223372036854775808" "--level 2147483648" "extra"; do
  # shellcheck disable=SC2086
  expect 2 yes '^usage: snowcaster-sim' $args
done

printf '0 key press d\n\n1 key prss a\n' >"$OUT/bad.events"
expect 2 yes "^$OUT/bad.events:3: " --events "$OUT/bad.events"
[ "$(wc -l <"$OUT/err")" -eq 1 ] || fail "a malformed file gives more than one line"
expect 2 yes "^$OUT/missing.events: " --events "$OUT/missing.events"
expect 2 yes "^$OUT: " --events "$OUT"

# The file's level and end records stand in for --level and --frames, and
# the command line wins over them.
printf '# a run that says where it starts and ends\nlevel 1\nend 5\n0 key press d\n' >"$OUT/records.events"
expect 0 no "" --events "$OUT/records.events"
grep -q '^frames 5$' "$OUT/out" && grep -q '^level 1$' "$OUT/out" || fail "the records were not used: $(head -n 2 "$OUT/out")"
expect 0 no "" --events "$OUT/records.events" --level 2 --frames 3
grep -q '^frames 3$' "$OUT/out" && grep -q '^level 2$' "$OUT/out" || fail "the command line did not win: $(head -n 2 "$OUT/out")"
expect 0 no "" --level 0 --events "$OUT/records.events"
grep -q '^frames 5$' "$OUT/out" && grep -q '^level 0$' "$OUT/out" || fail "--level 0 did not win: $(head -n 2 "$OUT/out")"
printf 'level 1\n0 key press d\nend 5\n' >"$OUT/late.events"
expect 2 yes "^$OUT/late.events:3: " --events "$OUT/late.events"

expect 0 no "" --level 15 --frames 2
grep -q '^level 15$' "$OUT/out" || fail "--level 15 does not run level index 15"
lines="$(wc -l <"$OUT/out")"
[ "$lines" -eq 8 ] || fail "the report of level 15 (level 4, no entities) has $lines lines, not 8"

[ "$failures" -eq 0 ] && echo "the command line behaves"
exit "$((failures > 0))"
