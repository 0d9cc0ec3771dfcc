#!/usr/bin/env bash
# snowcaster-gif from the command line: what it refuses, the frames of one
# level's clip, and its progress on stderr once a run takes over a second
# (plain lines into a file, one line redrawn in place on a terminal).
set -u
GIF="$1"
SIM="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# refused EXPECTED-TEXT ARGS...: exit code 2 and the text on stderr.
refused() {
  local text="$1"
  shift
  "$GIF" "$@" >"$WORK/out" 2>"$WORK/err"
  local status=$?
  [ "$status" -eq 2 ] || fail "$*: exit code $status, not 2"
  grep -qF -- "$text" "$WORK/err" || fail "$*: no '$text' in: $(head -n 2 "$WORK/err")"
}
printf 'level 0\nend 600\n0 key press d\n' >"$WORK/walk.events"
printf 'level 0\n5 key press d\n3 key press d\n' >"$WORK/bad.events"
refused "--out is needed" --events "$WORK/walk.events"
refused "under 2 centiseconds" --events "$WORK/walk.events" --out "$WORK/x.gif" --every 1
refused "$WORK/bad.events:3: " --events "$WORK/bad.events" --out "$WORK/x.gif"
[ ! -e "$WORK/x.gif" ] || fail "a refused run wrote a GIF"
# An output that cannot be written is refused before anything is drawn, so
# also where there is no display to draw on.
refused "$WORK/nodir/x.gif: cannot open for writing" --events "$WORK/walk.events" --out "$WORK/nodir/x.gif"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "an unwritable --out gives more than one line"

if [ -z "${DISPLAY:-}" ]; then
  [ "${SNOWCASTER_REQUIRE_DISPLAY:-}" = 1 ] && fail "DISPLAY is not set"
  echo "no X display: skipped"
  exit 77
fi

# Level 1's clip starts at the frame whose step builds level 1 and ends at
# the last frame before its door: there the runner's level goes from 0 to 1
# and from 1 to 2.
"$GIF" --events "$WORK/walk.events" --clip-level 1 --out "$WORK/level1.gif" >"$WORK/out" 2>"$WORK/err" ||
  fail "level 1's clip: $(cat "$WORK/err")"
read -r first last < <(sed -n 's/.*: frames \([0-9]*\) to \([0-9]*\),.*/\1 \2/p' "$WORK/out")
level_after() { "$SIM" --events "$WORK/walk.events" --frames "$1" | awk '$1 == "level" { print $2 }'; }
[ "$(level_after "$first")" = 0 ] && [ "$(level_after "$((first + 1))")" = 1 ] ||
  fail "level 1's clip starts at frame $first"
[ "$(level_after "$((last + 1))")" = 1 ] && [ "$(level_after "$((last + 2))")" = 2 ] ||
  fail "level 1's clip ends at frame $last"
[ -s "$WORK/level1.gif" ] || fail "no GIF written"

# elapsed COMMAND...: runs it and sets TENTHS, the tenths of a second it took.
elapsed() {
  local start end
  start="$(date +%s%N)"
  "$@"
  end="$(date +%s%N)"
  TENTHS=$(((end - start) / 100000000))
}
long=(--events "$WORK/walk.events" --to-frame 1200 --out "$WORK/long.gif")
elapsed "$GIF" "${long[@]}" >/dev/null 2>"$WORK/plain"
if [ "$TENTHS" -lt 10 ]; then
  [ ! -s "$WORK/plain" ] || fail "a run of $TENTHS tenths of a second printed progress"
elif [ "$TENTHS" -ge 15 ]; then
  grep -q '^snowcaster-gif: frame [0-9]* of the stretch ' "$WORK/plain" || fail "no progress in a file after $TENTHS tenths of a second"
  ! grep -q $'\r' "$WORK/plain" || fail "progress into a file redraws its line"
  elapsed script -qec "$(printf '%q ' "$GIF" "${long[@]}")" /dev/null >"$WORK/tty"
  grep -q $'\r''snowcaster-gif: frame [0-9]* of .*'$'\033''\[K' "$WORK/tty" ||
    fail "no progress line redrawn on a terminal: $(head -c 200 "$WORK/tty" | od -c | head -n 3)"
fi
echo "ok: refusals, level 1's frames and progress ($TENTHS tenths of a second)"
