#!/usr/bin/env bash
# The runner's command line: help, usage errors, and unreadable, endless or
# malformed events files give one message, exit code 2 and nothing on stdout;
# pipes and standard input are read like files. With
# SNOWCASTER_PORTABLE_CASES_ONLY=1 (a runner built for another system) the
# cases that only mean something on Linux are left out: devices, pipes
# through /dev/fd, a memory limit.
set -u
# The runner is the command given (a program, or node and its script).
SIM=("$@")
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
failures=0
note_failure() { echo "FAIL: $*"; failures=$((failures + 1)); }
linux_cases() { [ "${SNOWCASTER_PORTABLE_CASES_ONLY:-0}" != 1 ]; }

# expect STATUS STDOUT_EMPTY(yes|no) STDERR_PATTERN ARGS...
expect() {
  local status="$1" quiet="$2" pattern="$3"
  shift 3
  "${SIM[@]}" "$@" >"$OUT/out" 2>"$OUT/err"
  local got=$?
  [ "$got" -eq "$status" ] || note_failure "'$*': exit code $got, not $status: $(cat "$OUT/err")"
  if [ "$quiet" = yes ] && [ -s "$OUT/out" ]; then note_failure "'$*': wrote to stdout"; fi
  if [ -n "$pattern" ] && ! grep -qE "$pattern" "$OUT/err"; then note_failure "'$*': stderr lacks /$pattern/: $(cat "$OUT/err")"; fi
}

expect 0 no "" --help
grep -q '^usage: snowcaster-sim' "$OUT/out" || note_failure "--help does not print the usage"
for args in "--bogus" "--level" "--level -1" "--level x" "--level 1.5" "--frames -3" "--frames" \
  "--frames 9223372036854775808" "--level 2147483648" "extra"; do
  # shellcheck disable=SC2086
  expect 2 yes '^usage: snowcaster-sim' $args
done

printf '0 key press d\n\n1 key prss a\n' >"$OUT/bad.events"
expect 2 yes "^$OUT/bad.events:3: " --events "$OUT/bad.events"
[ "$(wc -l <"$OUT/err")" -eq 1 ] || note_failure "a malformed file gives more than one line"
expect 2 yes "^$OUT/missing.events: " --events "$OUT/missing.events"
expect 2 yes "^$OUT: " --events "$OUT"
[ "$(wc -l <"$OUT/err")" -eq 1 ] || note_failure "a folder gives more than one line"

# What is read is bounded: an endless device, or a file past 64 MiB (a
# sparse one, quick to make), ends in one line naming it, quickly.
if linux_cases; then
  start=$(date +%s%N)
  expect 2 yes "^/dev/zero: longer than 67108864 bytes" --events /dev/zero
  took=$((($(date +%s%N) - start) / 1000000))
  [ "$took" -lt 5000 ] || note_failure "/dev/zero took $took ms to refuse"
  [ "$(wc -l <"$OUT/err")" -eq 1 ] || note_failure "/dev/zero gives more than one line"
fi
truncate -s $((64 * 1024 * 1024 + 1)) "$OUT/long.events"
expect 2 yes "^$OUT/long.events: longer than 67108864 bytes" --events "$OUT/long.events"
[ "$(wc -l <"$OUT/err")" -eq 1 ] || note_failure "a long file gives more than one line"

# A report that cannot be written (a full disk) is one line and exit code 2.
if [ -w /dev/full ]; then
  "${SIM[@]}" --frames 1 >/dev/full 2>"$OUT/err"
  status=$?
  [ "$status" -eq 2 ] || note_failure "a full disk: exit code $status, not 2"
  grep -q '^snowcaster-sim: cannot write the standard output: No space left on device$' "$OUT/err" &&
    [ "$(wc -l <"$OUT/err")" -eq 1 ] || note_failure "a full disk: not one line: $(cat "$OUT/err")"
fi

# Pipes, whose size is unknown until read, and standard input still work.
printf '0 key press d\n' >"$OUT/walk.events"
"${SIM[@]}" --events "$OUT/walk.events" --frames 30 >"$OUT/from-file"
if linux_cases; then
  "${SIM[@]}" --events <(cat "$OUT/walk.events") --frames 30 >"$OUT/from-pipe" 2>"$OUT/err" || note_failure "a pipe: $(cat "$OUT/err")"
  cmp -s "$OUT/from-file" "$OUT/from-pipe" || note_failure "a pipe gives another report than the file"
  "${SIM[@]}" --events /dev/stdin --frames 30 <"$OUT/walk.events" >"$OUT/from-stdin" 2>"$OUT/err" ||
    note_failure "/dev/stdin: $(cat "$OUT/err")"
  cmp -s "$OUT/from-file" "$OUT/from-stdin" || note_failure "/dev/stdin gives another report than the file"
  cat "$OUT/walk.events" | "${SIM[@]}" --events /dev/stdin --frames 30 >"$OUT/from-stdin" 2>"$OUT/err" ||
    note_failure "/dev/stdin from a pipe: $(cat "$OUT/err")"
  cmp -s "$OUT/from-file" "$OUT/from-stdin" || note_failure "/dev/stdin from a pipe gives another report than the file"
fi

# Where memory runs out the runner says so in one line, exit code 2, and no
# abort. The sanitizers reserve far more address space than any limit that
# would show it, so their build leaves this out, and so does a runner given
# through another program (node and its script): the limit is then that
# program's.
if linux_cases && [ "${#SIM[@]}" -eq 1 ] && ! ldd "${SIM[0]}" 2>/dev/null | grep -q 'libasan'; then
  head -c $((48 * 1024 * 1024)) /dev/zero | tr '\0' '\n' >"$OUT/blank.events"
  (ulimit -v 32768 && exec "${SIM[@]}" --frames 1) >"$OUT/out" 2>"$OUT/err" ||
    note_failure "the runner does not start in 32 MiB: $(cat "$OUT/err")"
  (ulimit -v 32768 && exec "${SIM[@]}" --events "$OUT/blank.events") >"$OUT/out" 2>"$OUT/err"
  got=$?
  [ "$got" -eq 2 ] || note_failure "out of memory: exit code $got, not 2: $(cat "$OUT/err")"
  [ "$(wc -l <"$OUT/err")" -eq 1 ] || note_failure "out of memory gives not one line: $(cat "$OUT/err")"
  grep -q 'out of memory' "$OUT/err" || note_failure "out of memory is not said so: $(cat "$OUT/err")"
fi

# The file's level and end records stand in for --level and --frames, and
# the command line wins over them.
printf '# a run that says where it starts and ends\nlevel 1\nend 5\n0 key press d\n' >"$OUT/records.events"
expect 0 no "" --events "$OUT/records.events"
grep -q '^frames 5$' "$OUT/out" && grep -q '^level 1$' "$OUT/out" || note_failure "the records were not used: $(head -n 2 "$OUT/out")"
expect 0 no "" --events "$OUT/records.events" --level 2 --frames 3
grep -q '^frames 3$' "$OUT/out" && grep -q '^level 2$' "$OUT/out" || note_failure "the command line did not win: $(head -n 2 "$OUT/out")"
expect 0 no "" --level 0 --events "$OUT/records.events"
grep -q '^frames 5$' "$OUT/out" && grep -q '^level 0$' "$OUT/out" || note_failure "--level 0 did not win: $(head -n 2 "$OUT/out")"
printf 'level 1\n0 key press d\nend 5\n' >"$OUT/late.events"
expect 2 yes "^$OUT/late.events:3: " --events "$OUT/late.events"

# --splits: a line after the report for the level the run stays on, which
# is where it started, with the whole run as its own time.
expect 0 no "" --level 2 --frames 30 --splits
[ "$(tail -n 1 "$OUT/out")" = "split 2 0 0:00.00 30 0:00.50" ] || note_failure "--splits of a run on level 2: $(tail -n 1 "$OUT/out")"
head -n -1 "$OUT/out" >"$OUT/without-split"
"${SIM[@]}" --level 2 --frames 30 | cmp -s - "$OUT/without-split" || note_failure "--splits changed the report"
grep -q -- '--splits' <("${SIM[@]}" --help) || note_failure "--help does not tell of --splits"

expect 0 no "" --level 15 --frames 2
grep -q '^level 15$' "$OUT/out" || note_failure "--level 15 does not run level index 15"
lines="$(wc -l <"$OUT/out")"
[ "$lines" -eq 8 ] || note_failure "the report of level 15 (level 4, no entities) has $lines lines, not 8"

[ "$failures" -eq 0 ] && echo "the command line behaves"
exit "$((failures > 0))"
