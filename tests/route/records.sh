#!/usr/bin/env bash
# scripts/records decides well, in a folder of records of its own and with
# small budgets: a level without a record gets the route found, with its
# time and its check line; a slower record is replaced, a faster one kept
# byte for byte; a route that does not replay as it claims or that its check
# line does not verify, or a finder that fails, leaves the record alone and
# fails the command; a level the finder does not win, also growing snow,
# leaves no record; a bad argument is a usage error.
set -u
SCRIPT="$1"
ROUTE="$2"
SIM="$3"
RECORDS="$4"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
failures=0
note_failure() { echo "FAIL: $*"; failures=$((failures + 1)); }
field() { awk -v r="$2" '$1 == r { print $2; exit }' "$1"; }
level_after() { "$SIM" --events "$1" --frames "$2" | awk '$1 == "level" { print $2 }'; }
export SNOWCASTER_JOBS=2

# The tools the command runs: the real ones, or a finder that lies.
mkdir -p "$OUT/tools" "$OUT/liar" "$OUT/forger" "$OUT/broken"
ln -s "$ROUTE" "$OUT/tools/snowcaster-route"
for dir in tools liar forger broken; do ln -s "$SIM" "$OUT/$dir/snowcaster-sim"; done
# It claims 5 frames for the 17 that the route takes.
cat >"$OUT/liar/snowcaster-route" <<EOF
#!/usr/bin/env bash
while [ "\$1" != --out ]; do shift; done
printf 'level 0\nend 5\n0 key press d\n' >"\$2"
EOF
# It writes a true route whose check line names another end state.
"$ROUTE" --level 0 2>/dev/null | sed 's/^# check [0-9a-f]*/# check 0123456789abcdef/' >"$OUT/forged.events"
cat >"$OUT/forger/snowcaster-route" <<EOF
#!/usr/bin/env bash
while [ "\$1" != --out ]; do shift; done
cp "$OUT/forged.events" "\$2"
EOF
printf '#!/usr/bin/env bash\nexit 2\n' >"$OUT/broken/snowcaster-route"
chmod +x "$OUT/liar/snowcaster-route" "$OUT/forger/snowcaster-route" "$OUT/broken/snowcaster-route"

# run_records STATUS ARGS...: runs the command, which must end with STATUS.
run_records() {
  local want="$1"
  shift
  bash "$SCRIPT" "$@" >"$OUT/stdout" 2>"$OUT/log"
  local got=$?
  [ "$got" -eq "$want" ] || note_failure "'scripts/records $*': exit code $got, not $want: $(cat "$OUT/log")"
}
said() { grep -q "$1" "$OUT/log" || note_failure "the command did not say '$1': $(cat "$OUT/log")"; }

# A level without a record: the route found becomes it, and it replays.
mkdir "$OUT/new"
run_records 0 --records "$OUT/new" --tools "$OUT/tools" --budget 20000 0
said '^level 0: the new route of 17 frames is the first record$'
file="$OUT/new/level-0.events"
if [ -f "$file" ]; then
  [ "$(field "$file" level)" = 0 ] && [ "$(field "$file" end)" = 17 ] || note_failure "the new record is not level 0 in 17 frames"
  [ "$(level_after "$file" 17)" = 1 ] && [ "$(level_after "$file" 16)" = 0 ] || note_failure "the new record does not replay"
  grep -q '^# .*snowcaster-route --level 0 --fastest --seed 1 --budget 20000\.$' "$file" ||
    note_failure "the record does not say how it was found: $(cat "$file")"
  grep -q '^# has found: 17 frames (0:00\.28)\. ' "$file" || note_failure "the record does not give its time: $(cat "$file")"
  tail -n 1 "$file" | grep -qE '^# check [0-9a-f]{16} rules [0-9]+$' || note_failure "the record does not end with its check line"
else
  note_failure "no record was written"
fi

# A slower record (the same walk, started 10 frames late, with its own
# check line) is replaced.
mkdir "$OUT/slow"
printf 'level 0\nend 10\n' >"$OUT/idle.events"
"$ROUTE" --level 0 --from "$OUT/idle.events" --out "$OUT/slow/level-0.events" 2>/dev/null
[ "$(level_after "$OUT/slow/level-0.events" 27)" = 1 ] && [ "$(level_after "$OUT/slow/level-0.events" 26)" = 0 ] ||
  note_failure "the slow record of the test does not replay in 27 frames"
run_records 0 --records "$OUT/slow" --tools "$OUT/tools" --budget 20000 0
said '^level 0: the new route of 17 frames replaces the record of 27$'
cmp -s "$OUT/slow/level-0.events" "$file" || note_failure "the slower record was not replaced by the route found"

# A faster record than a small search finds is kept, to the byte.
mkdir "$OUT/fast"
cp "$RECORDS/level-1.events" "$OUT/fast/"
kept="$(field "$OUT/fast/level-1.events" end)"
run_records 0 --records "$OUT/fast" --tools "$OUT/tools" --budget 50000 1
said "^level 1: the record of $kept frames stays; the new route takes 381$"
cmp -s "$OUT/fast/level-1.events" "$RECORDS/level-1.events" || note_failure "the faster record was changed"

# A record that no longer replays as it claims gives way even to a slower
# route.
mkdir "$OUT/stale"
sed 's/^end 17$/end 9/' "$file" >"$OUT/stale/level-0.events"
run_records 0 --records "$OUT/stale" --tools "$OUT/tools" --budget 20000 0
said '^level 0: the record no longer replays as it claims (it is not on level 1 after its 9 frames); the new route of 17 frames replaces it$'
cmp -s "$OUT/stale/level-0.events" "$file" || note_failure "the stale record was not replaced"
# So does one that replays as it claims but that its check line does not
# verify: the walk started 10 frames late, the check line left as it was.
awk '$1 == "end" { print "end", $2 + 10; next } $1 ~ /^[0-9]+$/ { $1 += 10 } { print }' "$file" >"$OUT/stale/level-0.events"
run_records 0 --records "$OUT/stale" --tools "$OUT/tools" --budget 20000 0
said '^level 0: the record no longer replays as it claims (its check line does not verify it); the new route of 17 frames replaces it$'
cmp -s "$OUT/stale/level-0.events" "$file" || note_failure "the record that does not verify was not replaced"

# A route that does not replay as it claims, or a finder that fails, fails
# the command and changes nothing.
cp "$OUT/slow/level-0.events" "$OUT/before"
run_records 1 --records "$OUT/slow" --tools "$OUT/liar" 0
said '^level 0: the new route does not replay as it claims: it is not on level 1 after its 5 frames; the record stays as it is$'
run_records 1 --records "$OUT/slow" --tools "$OUT/forger" 0
said '^level 0: the new route does not replay as it claims: its check line does not verify it; the record stays as it is$'
run_records 1 --records "$OUT/slow" --tools "$OUT/broken" 0
said '^level 0: snowcaster-route failed with exit code 2; the record stays as it is$'
cmp -s "$OUT/slow/level-0.events" "$OUT/before" || note_failure "a failed renewal changed the record"

# A level the finder does not win within the budget, neither way: no
# record, no failure.
mkdir "$OUT/none"
run_records 0 --records "$OUT/none" --tools "$OUT/tools" --budget 1000 3
said '^level 3: searching with a budget of 1000 frames, growing snow$'
said '^level 3: the finder found no route; the record stays as it is$'
[ -z "$(ls "$OUT/none")" ] || note_failure "a level without a route left a file: $(ls "$OUT/none")"

# Usage errors: exit code 2, nothing searched.
for args in "--budget" "--budget 0" "--budget x" "--seed -1" "10" "x" "--records $OUT/missing 0" "--tools $OUT/none 0"; do
  # shellcheck disable=SC2086
  run_records 2 $args
  grep -q '^scripts/records: ' "$OUT/log" || note_failure "'$args': no line that says what is wrong: $(cat "$OUT/log")"
done

[ "$failures" -eq 0 ] && echo "scripts/records keeps the faster route and only a verified one"
exit "$((failures > 0))"
