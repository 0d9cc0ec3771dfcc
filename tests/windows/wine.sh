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
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || { echo "FAIL: could not make the wine prefix $WINEPREFIX" >&2; exit 1; }
fi
# The server and wine's own services up before the command, and kept up
# between its programs: a program then starts in a fraction of a second
# rather than the few seconds of a cold start.
wineserver --persistent
wineboot >/dev/null 2>&1
"$@"
status=$?
wineserver --kill 2>/dev/null
exit "$status"
