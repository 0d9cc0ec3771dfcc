#!/usr/bin/env bash
# Where the game cannot start it says why in one line each and exits 1:
# without any display, and without an OpenGL 3.3 core context.
source "$(dirname "$0")/lib.sh"

env -u DISPLAY -u WAYLAND_DISPLAY "$GAME" >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] || fail "no display: exit code $status"
[ "$(cat "$WORK/err")" = "GLFW init failed" ] || fail "no display: stderr was '$(cat "$WORK/err")'"
[ ! -s "$WORK/out" ] || fail "no display: wrote to stdout"
# Exactly the line and its end of line, nothing more.
[ "$(wc -c <"$WORK/err")" -eq 17 ] || fail "no display: stderr is not exactly one line"

require_display
MESA_GL_VERSION_OVERRIDE=3.0 timeout 20 "$GAME" >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] || fail "no 3.3 context: exit code $status"
grep -q '^GLFW error, code [0-9-]* desc: ".*"$' "$WORK/err" || fail "no 3.3 context: no GLFW error line: $(cat "$WORK/err")"
tail -n 1 "$WORK/err" | grep -q 'OpenGL 3.3' || fail "no 3.3 context: last line does not say what failed"
echo "ok: both failures reported, exit code 1"
