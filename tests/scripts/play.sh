#!/usr/bin/env bash
# scripts/play without a graphical session says so at once and exits 1,
# before it installs or builds anything. With one, it configures and builds
# the play preset, whose folder is its own (build-play/), and starts the
# game from there, never the one in build/ that scripts/test builds.
set -u
PLAY="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the scripts in a tree of their own, so that the build/ they find
# is the test's. Stand-ins note each call: the package tools say everything
# is installed, cmake does nothing, and the game says it started.
ROOT="$WORK/root"
mkdir -p "$ROOT/scripts" "$WORK/bin"
cp -r "$PLAY" "$(dirname "$PLAY")/lib" "$ROOT/scripts/"
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho %s >>"%s/calls"\nexit 3\n' "$tool" "$WORK" >"$WORK/bin/$tool"
done
printf '#!/bin/sh\necho "cmake $*" >>"%s/calls"\n' "$WORK" >"$WORK/bin/cmake"
printf '#!/bin/sh\necho dpkg-query >>"%s/calls"\necho "install ok installed"\n' "$WORK" >"$WORK/bin/dpkg-query"
chmod +x "$WORK/bin/"*

run_play() {
  : >"$WORK/calls"
  env -u DISPLAY -u WAYLAND_DISPLAY PATH="$WORK/bin:$PATH" "$@" bash "$ROOT/scripts/play" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
}

run_play
[ "$STATUS" -eq 1 ] || fail "exit code $STATUS without a display"
[ "$(cat "$WORK/err")" = "Snowcaster needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set)." ] ||
  fail "it said: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "it wrote to stdout: $(cat "$WORK/out")"
[ ! -s "$WORK/calls" ] || fail "it ran $(tr '\n' ' ' <"$WORK/calls")before giving up"

# The test preset's game is there too: it must not be the one started.
for folder in build build-play; do
  mkdir -p "$ROOT/$folder"
  printf '#!/bin/sh\necho started from %s\n' "$folder" >"$ROOT/$folder/snowcaster"
  chmod +x "$ROOT/$folder/snowcaster"
done
jobs="$(bash -c "source '$ROOT/scripts/lib/common.sh'; jobs_count")"
expected="cmake --preset play
cmake --build --preset play -j $jobs"
for session in DISPLAY=:99 WAYLAND_DISPLAY=wayland-9; do
  for run in fresh again; do
    run_play "$session"
    [ "$STATUS" -eq 0 ] || fail "with $session ($run) the game did not start: $(cat "$WORK/err")"
    [ "$(cat "$WORK/out")" = "started from build-play" ] ||
      fail "with $session ($run) it started: $(cat "$WORK/out")"
    got="$(grep '^cmake' "$WORK/calls")"
    [ "$got" = "$expected" ] || fail "with $session ($run) it ran:
$got
not:
$expected"
    touch "$ROOT/build-play/CMakeCache.txt"
  done
  rm -f "$ROOT/build-play/CMakeCache.txt"
done
echo "ok: no session, one line and 1 before any build; with DISPLAY or WAYLAND_DISPLAY the play preset configured, built and its game started from build-play/"
