#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the real game as Escape does: the frame
# ends, the window goes, exit code 0, within a second, with nothing on the
# error stream. The game runs as a background job, which a shell starts with
# SIGINT ignored: the game installs its handlers all the same.
source "$(dirname "$0")/lib.sh"
require_display

now_ms() { date +%s%3N; }
report=""
for signal in TERM INT HUP; do
  start_game
  sleep 0.5
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before SIG$signal was sent"
  pid="$GAME_PID"
  start="$(now_ms)"
  kill -s "$signal" "$pid"
  while kill -0 "$pid" 2>/dev/null && [ "$(($(now_ms) - start))" -lt 5000 ]; do
    # A finished game is a zombie until it is waited for: it counts as ended.
    [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" = Z ] && break
    sleep 0.01
  done
  took=$(($(now_ms) - start))
  [ "$took" -lt 1000 ] || fail "SIG$signal: the game was still running after $took ms"
  wait "$pid"
  status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || fail "SIG$signal: exit code $status, not 0"
  [ ! -s "$WORK/stderr" ] || fail "SIG$signal: error output: $(cat "$WORK/stderr")"
  # The window is gone with the process.
  [ -z "$(xdotool search --name '^Winter is coming\.$' 2>/dev/null || true)" ] ||
    fail "SIG$signal: a game window is left behind"
  report="$report SIG$signal ${took} ms,"
done
echo "ok: each signal ends the game with exit code 0:${report%,}"
