#!/usr/bin/env bash
# wine.sh NAME COMMAND...: runs COMMAND with the Windows programs under wine
# in a wine prefix of its own, build-win/wine/NAME, made on first use. A
# prefix of its own for each test, made with the display of the run: a wine
# server started without a display makes later windows in its prefix fail.
# The wine server is ended with the command, so nothing is left running.
set -u
name="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="${SNOWCASTER_WINE_PREFIXES:-$here/../../build-win/wine}/$name"
# No debugging channels; neither the .NET nor the HTML engine is asked to be
# downloaded, which the game needs neither of.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
command -v wine >/dev/null 2>&1 || { echo "FAIL: no wine (Debian's packages wine and wine64)" >&2; exit 1; }
# The server up before anything else of the prefix, and kept up between its
# programs: a program then starts in a fraction of a second rather than the
# few seconds of a cold start. Started first, as the server that makes a new
# prefix would end a moment after its last program, and while it runs no
# other can be started: every gap between two programs would then end the
# server, to be started cold again by the next one. Should this script be
# killed before it ends the server, the server ends by itself a little later.
mkdir -p "$WINEPREFIX"
wineserver --persistent=30
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1 || { echo "FAIL: could not make the wine prefix $WINEPREFIX" >&2; exit 1; }
fi
# Wine's own services up before the command.
wineboot >/dev/null 2>&1
rm -f "$WINEPREFIX/retried.log"
"$@"
status=$?
# What tool.sh tried twice, into the test's log.
[ -s "$WINEPREFIX/retried.log" ] && cat "$WINEPREFIX/retried.log" >&2
wineserver --kill 2>/dev/null
exit "$status"
