#!/usr/bin/env bash
# The scripts' build and test parallelism: SNOWCASTER_JOBS when it is a whole
# number from 1, else one job per core with a line saying why.
set -u
source "$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

cores="$(nproc)"
while IFS='|' read -r value jobs warns; do
  out="$(SNOWCASTER_JOBS="$value" jobs_count 2>/dev/null)"
  err="$(SNOWCASTER_JOBS="$value" jobs_count 2>&1 >/dev/null)"
  [ "$jobs" = cores ] && jobs="$cores"
  [ "$out" = "$jobs" ] || fail "SNOWCASTER_JOBS='$value' gives $out jobs, not $jobs"
  if [ "$warns" = yes ]; then
    [ -n "$err" ] || fail "SNOWCASTER_JOBS='$value' is taken without a word"
  else
    [ -z "$err" ] || fail "SNOWCASTER_JOBS='$value' says: $err"
  fi
done <<'CASES'
|cores|no
1|1|no
3|3|no
9999|9999|no
0|cores|yes
-2|cores|yes
abc|cores|yes
4x|cores|yes
10000|cores|yes
CASES
[ "$(env -u SNOWCASTER_JOBS bash -c "source '$1'; jobs_count")" = "$cores" ] || fail "unset, it is not one job per core"
echo "ok: SNOWCASTER_JOBS from 1 to 9999 is taken, anything else falls back to $cores with a warning"
