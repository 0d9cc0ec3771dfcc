#!/usr/bin/env bash
# The Windows packages as a player meets them, under wine in an X server and
# a wine prefix of the test's own: the zip holds the program, the licence and
# the text on how to play, in one folder; the installer installs silently for
# the user alone, with a Start-menu entry with the icon and an entry in the
# list of installed apps; while a game runs, neither the installer nor the
# uninstaller changes anything, and both end with an error; the installed
# game opens its window and ends with 0 on Escape; the uninstaller leaves
# nothing of it behind; and the installer's last page starts the game.
# Usage: installer.sh BUILD_DIR CPACK SETUP.exe VERSION
set -u
BUILD="$1"
CPACK="$2"
SETUP="$(realpath "$3")"
VERSION="$4"
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
log() { printf '%s\n' "$*" >&2; }
fail() { echo "FAIL: $*" >&2; exit 1; }

WORK="$(mktemp -d)"
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  # Only the processes of this test's own prefix.
  [ -d "$WORK/prefix" ] && wineserver -k 2>/dev/null
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

for tool in wine wineserver winepath Xvfb xdotool strings; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
[ -f "$SETUP" ] || fail "no installer at $SETUP"
# Wine asks no one for administrator rights, so the installer's manifest
# shows what Windows will do: run it with the user's own rights, no prompt.
strings "$SETUP" | grep -qF '<requestedExecutionLevel level="asInvoker"' ||
  fail "the installer's manifest does not ask to run with the user's own rights"

# The zip, packed from the build folder as scripts/windows packs it: one
# folder named after it, holding exactly the three files.
(cd "$BUILD" && "$CPACK" -G ZIP -B "$WORK/zip") >"$WORK/cpack.log" 2>&1 || fail "cpack failed: $(cat "$WORK/cpack.log")"
zips=("$WORK"/zip/*.zip)
[ "${#zips[@]}" -eq 1 ] && [ -f "${zips[0]}" ] || fail "cpack made no single zip: $(ls "$WORK/zip")"
ZIP="${zips[0]}"
folder="$(basename "$ZIP" .zip)"
[ "$folder" = "$(basename "$SETUP" -setup.exe)" ] || fail "the zip is $folder.zip beside $(basename "$SETUP")"
listing="$(cmake -E tar tf "$ZIP")" || fail "cannot list $ZIP"
listing="$(grep -v '/$' <<<"$listing" | sort)"
expected="$folder/How to play.txt
$folder/LICENSE.txt
$folder/snowcaster.exe"
[ "$listing" = "$expected" ] || fail "the zip holds:
$listing"
(cd "$WORK" && cmake -E tar xf "$ZIP") || fail "cannot unpack $ZIP"

# A prefix of its own, and no menu entries or file associations written into
# the desktop of the machine running the test.
export WINEPREFIX="$WORK/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
start_xvfb || fail "could not start Xvfb"
wineboot -i >"$WORK/wineboot.log" 2>&1 || fail "wineboot failed: $(cat "$WORK/wineboot.log")"

# A Windows folder of the prefix's user, as a path here.
user_folder() {
  local windows
  windows="$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"
  winepath -u "$windows" 2>/dev/null
}
KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Snowcaster'
# The value NAME of the Uninstall entry, or nothing.
entry_value() {
  wine reg query "$KEY" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name { sub("^[ \t]*" name "[ \t]+REG_[A-Z_]+[ \t]+", ""); print }'
}

wine "$SETUP" /S >"$WORK/setup.log" 2>&1 || fail "the installer failed: $(cat "$WORK/setup.log")"
local_data="$(user_folder LOCALAPPDATA)"
roaming="$(user_folder APPDATA)"
[ -n "$local_data" ] && [ -n "$roaming" ] || fail "cannot find the user's folders in the prefix"
dir="$local_data/Programs/Snowcaster"
shortcut="$roaming/Microsoft/Windows/Start Menu/Programs/Snowcaster.lnk"
windowsDir="$(wine cmd /c echo "%LOCALAPPDATA%\\Programs\\Snowcaster" 2>/dev/null | tr -d '\r')"

installed="$(cd "$dir" 2>/dev/null && find . -type f | sort)"
[ "$installed" = "./How to play.txt
./LICENSE.txt
./snowcaster.exe
./uninstall.exe" ] || fail "the install folder $dir holds:
$installed"
for file in snowcaster.exe LICENSE.txt "How to play.txt"; do
  cmp -s "$dir/$file" "$WORK/$folder/$file" || fail "$file differs between the installer and the zip"
done
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
# The shortcut names the installed program, in its UTF-16 or its 8-bit form.
{ strings -el "$shortcut"; strings "$shortcut"; } | grep -qxF "$windowsDir\\snowcaster.exe" ||
  fail "the Start-menu entry does not point at $windowsDir\\snowcaster.exe"
# And it carries an icon: the link's flag for an icon location (0x40 of the
# flags at byte 20), the program's first icon (the index at byte 56).
flags="$(od -An -tu4 -j 20 -N 4 "$shortcut" | tr -d ' ')"
icon_index="$(od -An -td4 -j 56 -N 4 "$shortcut" | tr -d ' ')"
[ $((flags & 0x40)) -ne 0 ] && [ "$icon_index" = 0 ] ||
  fail "the Start-menu entry has no icon (flags $flags, icon index $icon_index)"

while IFS='|' read -r name value; do
  got="$(entry_value "$name")"
  [ "$got" = "$value" ] || fail "the Uninstall entry's $name is '$got', not '$value'"
done <<EOT
DisplayName|Snowcaster
DisplayVersion|$VERSION
Publisher|The Snowcaster developers
DisplayIcon|$windowsDir\\snowcaster.exe,0
InstallLocation|$windowsDir
UninstallString|"$windowsDir\\uninstall.exe"
QuietUninstallString|"$windowsDir\\uninstall.exe" /S
EOT

# visible_window PATTERN PID: the id of the visible window whose name
# matches PATTERN, waited for up to 30 s while the program PID runs; nothing
# where none came.
visible_window() {
  local window="" _
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  echo "$window"
}
# start_game PROGRAM: starts the Windows program and waits for its window.
start_game() {
  wine "$1" >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  [ -n "$(visible_window '^Winter is coming\.$' "$GAME_PID")" ] ||
    fail "no game window within 30 s: $(cat "$WORK/game.log")"
}
# escape_game: ends the game with Escape, which must end it with exit code 0.
# There is no window manager to give the window the focus: the key goes to
# the window under the pointer, which the fullscreen window covers. A key
# sent before the game reads its input is lost, so it is sent again.
escape_game() {
  local _ status
  for _ in 1 2 3; do
    xdotool mousemove 10 10 key Escape
    for _ in $(seq 30); do
      kill -0 "$GAME_PID" 2>/dev/null || break 2
      sleep 0.1
    done
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end on Escape"
  wait "$GAME_PID"
  status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || fail "exit code $status after Escape: $(cat "$WORK/game.log")"
}

# While a game runs, installing over it and uninstalling change nothing and
# end with an error: a silent run cannot ask the player to close the game.
# The game is the zip's, so that the installed program is not in use and
# only the mutex the game holds can tell. The uninstaller runs in place
# (_?=) for its exit code: by itself it hands over to a copy and returns at
# once.
start_game "$WORK/$folder/snowcaster.exe"
echo "a line the installer would overwrite" >>"$dir/How to play.txt"
wine "$SETUP" /S >"$WORK/setup-over.log" 2>&1 && fail "the installer installed over the running game"
grep -q '^a line the installer would overwrite$' "$dir/How to play.txt" ||
  fail "the installer replaced files of the running game"
wine "$dir/uninstall.exe" /S "_?=$windowsDir" >"$WORK/uninstall-running.log" 2>&1 &&
  fail "the uninstaller reported success while the game was running"
[ "$(cd "$dir" 2>/dev/null && find . -type f | sort)" = "$installed" ] ||
  fail "the uninstaller removed files while the game was running: $(ls -A "$dir" 2>&1)"
[ -f "$shortcut" ] || fail "the uninstaller removed the Start-menu entry while the game was running"
[ "$(entry_value DisplayName)" = Snowcaster ] || fail "the uninstaller removed the Uninstall entry while the game was running"
escape_game

# The installed game: its window, and Escape ends it with 0.
start_game "$dir/snowcaster.exe"
escape_game

# The uninstaller copies itself to the temporary folder and runs from there,
# so that it can delete itself; the wine server ends once every program of
# the prefix has, the copy too.
wine "$dir/uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 || fail "the uninstaller failed: $(cat "$WORK/uninstall.log")"
wineserver -w
[ ! -e "$dir" ] || fail "the install folder is still there: $(ls -A "$dir")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
wine reg query "$KEY" >/dev/null 2>&1 && fail "the Uninstall entry is still there"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' >/dev/null 2>&1 ||
  fail "cannot read the user's Uninstall key"
# The installer as a player goes through it: Return takes each page's
# default button (I Agree, Install, and Finish with "Start Snowcaster"
# ticked); the page that copies the files moves on by itself.
wine "$SETUP" >"$WORK/setup-pages.log" 2>&1 &
SETUP_PID=$!
setup_window="$(visible_window '^Snowcaster Setup' "$SETUP_PID")"
[ -n "$setup_window" ] || fail "no installer window within 30 s: $(cat "$WORK/setup-pages.log")"
game_window=""
for _ in $(seq 60); do
  game_window="$(xdotool search --onlyvisible --name '^Winter is coming\.$' 2>/dev/null | head -n 1)"
  [ -n "$game_window" ] && break
  xdotool key --window "$setup_window" Return 2>/dev/null
  sleep 1
done
[ -n "$game_window" ] || fail "the installer's last page did not start the game"
wait "$SETUP_PID" || fail "the installer failed after starting the game: $(cat "$WORK/setup-pages.log")"
echo "ok: the zip, a silent install, the running game kept, the installed game, an uninstall that leaves" \
  "nothing, and the game started from the installer's last page"
