#!/usr/bin/env bash
# failures.sh PROGRAM.EXE MESSAGE_TEXT.EXE: where the Windows program cannot
# start (here: no OpenGL 3.3 core context) it says why in one line and exits
# 1. With its error stream leading somewhere it writes the line there and
# shows nothing; started as a double-click starts it, with no console and no
# error stream, it shows the line in a message box that waits for the
# player, with what to do (update the graphics driver) and the windowing
# library's own words under it.
source "$(dirname "$0")/../game/lib.sh"
MESSAGE_TEXT="$2"
require_display

MESA_GL_VERSION_OVERRIDE=3.0 timeout 20 wine "$GAME" >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] || fail "no 3.3 context: exit code $status"
grep -q '^GLFW error, code [0-9-]* desc: ".*"' "$WORK/err" || fail "no 3.3 context: no GLFW error line: $(cat "$WORK/err")"
tail -n 1 "$WORK/err" | tr -d '\r' | grep -qx 'Could not open a fullscreen window with an OpenGL 3.3 core context.' ||
  fail "no 3.3 context: the last line does not say what failed: $(cat "$WORK/err")"
detail="$(tr -d '\r' <"$WORK/err" | sed -n 's/^GLFW error, code [0-9-]* desc: "\(.*\)"$/\1/p' | tail -n 1)"

# start /unix: as the desktop starts a program, without standard handles.
MESA_GL_VERSION_OVERRIDE=3.0 timeout 60 wine start /wait /unix "$GAME" </dev/null >/dev/null 2>&1 &
GAME_PID=$!
box=""
for _ in $(seq 150); do
  box="$(xdotool search --name '^Snowcaster$' 2>/dev/null | head -n 1 || true)"
  [ -n "$box" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended without a message box"
  sleep 0.1
done
[ -n "$box" ] || fail "no message box within 15 s"
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "the program did not wait for the message box"
text="$(wine "$MESSAGE_TEXT")" || fail "cannot read the message box's text"
expected="Could not open a fullscreen window with an OpenGL 3.3 core context.

Snowcaster draws with OpenGL 3.3, which the graphics driver provides. Update the graphics driver (from the\
 maker of the graphics card or of the computer, or through Windows Update), then start the game again.

$detail"
[ "$text" = "$expected" ] || fail "the message box says
$text
where it should say
$expected"
xdotool key --window "$box" Return
wait_game 10
echo "ok: the failure in one line on the error stream, or in a message box where there is none"
