#!/usr/bin/env bash
# own-screen.sh COMMAND...: runs COMMAND on an X server of its own, with a
# screen the size of the display it was given. The tests beside it start
# wine in prefixes of their own on the shared display, and one of them once
# drew a window over the game that windows.game looks at; on a screen of
# its own nothing else can appear.
set -u
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
log() { printf '%s\n' "$*" >&2; }
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display to take the screen size from" >&2; exit 1; }
size="$(xdpyinfo | awk '/dimensions:/ { print $2; exit }')"
[ -n "$size" ] || { echo "FAIL: cannot read the size of the display $DISPLAY" >&2; exit 1; }
start_xvfb "$size" || { echo "FAIL: could not start an X server of its own" >&2; exit 1; }
trap stop_xvfb EXIT
"$@"
