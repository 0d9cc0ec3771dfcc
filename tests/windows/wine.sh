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
prefixes="${SNOWCASTER_WINE_PREFIXES:-$here/../../build-win/wine}"
export WINEPREFIX="$prefixes/$name"
# No debugging channels; neither the .NET nor the HTML engine is asked to be
# downloaded, which the game needs neither of.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
command -v wine >/dev/null 2>&1 || { echo "FAIL: no wine (Debian's packages wine and wine64)" >&2; exit 1; }
# A new prefix is a copy of one that wineboot made once for all the tests
# (prefixes/template, with the display of the run too): making a prefix
# takes wine seconds, a copy a moment. The tests run in parallel, so one
# makes it while the others wait on its lock.
copy_template() {
  local template="$prefixes/template"
  mkdir -p "$prefixes"
  (
    flock 9
    if [ ! -e "$template/system.reg" ]; then
      rm -rf "$template"
      mkdir "$template"
      # Its own server, ended once the prefix is written: the copies start
      # their own.
      WINEPREFIX="$template" wineboot --init >/dev/null 2>&1 && WINEPREFIX="$template" wineserver --wait
    fi
  ) 9>"$prefixes/template.lock" || return 1
  [ -e "$template/system.reg" ] || return 1
  rm -rf "$WINEPREFIX" "$WINEPREFIX.new"
  cp -a "$template" "$WINEPREFIX.new" && mv "$WINEPREFIX.new" "$WINEPREFIX"
}
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  copy_template || { echo "FAIL: could not make the wine prefix $WINEPREFIX" >&2; exit 1; }
fi
# The server up before any program of the prefix, and kept up between its
# programs: a program then starts in a fraction of a second rather than the
# few seconds of a cold start. A server that a program starts ends a moment
# after its last program, and while it runs no other can be started: every
# gap between two programs would then end the server, to be started cold
# again by the next one. Should this script be killed before it ends the
# server, the server ends by itself a little later.
wineserver --persistent=30
# Wine's own services up before the command.
wineboot >/dev/null 2>&1
rm -f "$WINEPREFIX/retried.log"
"$@"
status=$?
# What tool.sh tried twice, into the test's log.
[ -s "$WINEPREFIX/retried.log" ] && cat "$WINEPREFIX/retried.log" >&2
wineserver --kill 2>/dev/null
exit "$status"
