#!/usr/bin/env bash
# scripts/play without a graphical session says so at once and exits 1,
# before it installs or builds anything; with one it goes on to the build.
set -u
PLAY="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Stand-ins that note each call: the package tools say everything is
# installed, and cmake stops the script where the build would begin.
mkdir "$WORK/bin"
for tool in apt-get sudo cmake; do
  printf '#!/bin/sh\necho %s >>"%s/calls"\nexit 3\n' "$tool" "$WORK" >"$WORK/bin/$tool"
done
printf '#!/bin/sh\necho dpkg-query >>"%s/calls"\necho "install ok installed"\n' "$WORK" >"$WORK/bin/dpkg-query"
chmod +x "$WORK/bin/"*

run_play() {
  : >"$WORK/calls"
  env -u DISPLAY -u WAYLAND_DISPLAY PATH="$WORK/bin:$PATH" "$@" bash "$PLAY" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
}

run_play
[ "$STATUS" -eq 1 ] || fail "exit code $STATUS without a display"
[ "$(cat "$WORK/err")" = "Snowcaster needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set)." ] ||
  fail "it said: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "it wrote to stdout: $(cat "$WORK/out")"
[ ! -s "$WORK/calls" ] || fail "it ran $(tr '\n' ' ' <"$WORK/calls")before giving up"

for session in DISPLAY=:99 WAYLAND_DISPLAY=wayland-9; do
  run_play "$session"
  grep -qx cmake "$WORK/calls" || fail "with $session it stopped before the build: $(cat "$WORK/err")"
done
echo "ok: no session, one line and 1 before any build; with DISPLAY or WAYLAND_DISPLAY it builds"
