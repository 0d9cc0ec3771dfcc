#!/usr/bin/env bash
# frame-rate.sh GAME SHIM WIDTHxHEIGHT SECONDS: plays the real game, standing
# still on level 0, on a private X server of that size for that long, with
# the swap timing shim preloaded, quits it with Escape and prints the shim's
# summary (frames, frames per second, the swap's cost).
set -u
GAME="$1"
SHIM="$2"
SIZE="$3"
SECONDS_TO_RUN="$4"
WORK="$(mktemp -d)"
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${SIZE}x24" -nolisten tcp -noreset 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "FAIL: no X server" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$WORK/display")"

SNOWCASTER_SWAP_LOG="$WORK/swaps" LD_PRELOAD="$SHIM" "$GAME" 2>"$WORK/stderr" &
GAME_PID=$!
WINDOW=""
for _ in $(seq 150); do
  WINDOW="$(xdotool search --name '^Winter is coming\.$' 2>/dev/null | head -n 1 || true)"
  [ -n "$WINDOW" ] && break
  sleep 0.1
done
[ -n "$WINDOW" ] || { echo "FAIL: no window: $(cat "$WORK/stderr")" >&2; exit 1; }
sleep "$SECONDS_TO_RUN"
xdotool key --window "$WINDOW" Escape 2>/dev/null
wait "$GAME_PID"
status=$?
GAME_PID=""
[ "$status" -eq 0 ] || { echo "FAIL: the game exited with $status" >&2; exit 1; }
[ -s "$WORK/swaps" ] || { echo "FAIL: the shim wrote nothing" >&2; exit 1; }
echo "$SIZE $(cat "$WORK/swaps")"
