#!/usr/bin/env bash
# tool.sh PROGRAM ARGS...: runs a developer tool of the Windows build under
# wine as the checks run a native one, in the prefix that wine.sh set: its
# standard output goes straight through (a full disk must reach the tool),
# its error output and its exit code are the tool's.
#
# The tools end with 0 or 2, never with 1, but wine itself once ended the
# runner with 1, having written nothing, in a CI run of the whole suite
# (not seen again in over a thousand runs here). Such a run is tried once
# more, and the first try's error output noted in the prefix's folder, from
# where wine.sh prints it into the test's log: a flaky start then shows
# there, and is not taken for a fault of the tool. Standard input goes to the
# first try only; the checks run under wine read none.
set -u
program="$1"
shift
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
wine "$program" "$@" 2>"$err"
status=$?
if [ "$status" -eq 1 ]; then
  {
    printf 'wine ended %s %s with exit code 1, which the tool never returns; its error output:\n' \
      "$(basename "$program")" "$*"
    cat "$err"
  } >>"$WINEPREFIX/retried.log"
  wine "$program" "$@" 2>"$err" </dev/null
  status=$?
fi
cat "$err" >&2
exit "$status"
