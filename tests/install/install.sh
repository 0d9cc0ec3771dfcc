#!/usr/bin/env bash
# `cmake --install` into a fresh prefix lays out the game, its desktop entry,
# its two icons, its AppStream metadata and its manual page, and nothing
# else; the entry is valid and names what was installed; and the installed
# game starts and ends with Escape.
# Usage: install.sh BUILD_DIR CMAKE
BUILD="$1"
CMAKE="$2"
# The game to start is the installed one, known once lib.sh has made $WORK.
source "$(dirname "$0")/../game/lib.sh" ""
PREFIX="$WORK/prefix"
GAME="$PREFIX/bin/snowcaster"

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (package desktop-file-utils)"

# cmake --install writes its manifest into the build folder. A real install's
# manifest there is what uninstalling reads, so it is put back untouched.
manifest="$BUILD/install_manifest.txt"
saved=""
if [ -f "$manifest" ]; then
  saved="$WORK/saved-manifest"
  cp "$manifest" "$saved"
fi
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1
status=$?
[ -f "$manifest" ] && cp "$manifest" "$WORK/manifest"
if [ -n "$saved" ]; then mv "$saved" "$manifest"; else rm -f "$manifest"; fi
[ "$status" -eq 0 ] || fail "cmake --install failed: $(cat "$WORK/install.log")"

expected="bin/snowcaster
share/applications/example.snowcaster.snowcaster.desktop
share/icons/hicolor/128x128/apps/snowcaster.png
share/icons/hicolor/64x64/apps/snowcaster.png
share/man/man6/snowcaster.6.gz
share/metainfo/example.snowcaster.snowcaster.metainfo.xml"
listed="$(sed "s|^$PREFIX/||" "$WORK/manifest" | sort)"
[ "$listed" = "$expected" ] || fail "the install manifest lists:
$listed"
present="$(cd "$PREFIX" && find . -type f -o -type l | sed 's|^\./||' | sort)"
[ "$present" = "$expected" ] || fail "the prefix holds:
$present"
[ -x "$GAME" ] || fail "$GAME is not executable"

desktop="$PREFIX/share/applications/example.snowcaster.snowcaster.desktop"
complaints="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate rejects the entry: $complaints"
[ -z "$complaints" ] || fail "desktop-file-validate warns: $complaints"
value() { sed -n "s/^$1=//p" "$desktop"; }
# Menus start Exec through PATH and look Icon up by name in the icon theme.
[ "$(value Exec)" = snowcaster ] || fail "Exec=$(value Exec) is not the installed program's name"
for size in 64 128; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$(value Icon).png"
  [ -f "$icon" ] || fail "Icon=$(value Icon) names no ${size}x${size} icon"
  signature="$(od -An -tx1 -N8 "$icon" | tr -d ' \n')"
  [ "$signature" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  # The IHDR chunk holds the width and height, big-endian, at bytes 16 to 23.
  dims="$(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')"
  [ "$dims" = "${size}x${size}" ] || fail "$icon is $dims pixels"
done

require_display
start_game
# A taskbar matches the window to this entry by the window's class.
class="$(xprop -id "$WINDOW" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')"
[ -n "$class" ] && [ "$class" = "$(value StartupWMClass)" ] ||
  fail "the window's class '$class' is not the entry's StartupWMClass '$(value StartupWMClass)'"
key Escape
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "the installed game ended with $GAME_STATUS after Escape"
[ ! -s "$WORK/stderr" ] || fail "unexpected error output: $(cat "$WORK/stderr")"
echo "ok: the game, its desktop entry and two icons installed; the installed game ends with 0 on Escape"
