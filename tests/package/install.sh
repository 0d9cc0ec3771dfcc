#!/usr/bin/env bash
# The Debian package as a player meets it: apt installs it, the game starts
# from /usr/games under the X display with its window and title and ends with
# 0 on Escape, and apt removes it again without leaving a file behind.
# Whatever step fails, the package is taken off the machine again.
# Usage: install.sh BUILD_DIR CPACK
source "$(dirname "$0")/../game/lib.sh" /usr/games/snowcaster
source "$(dirname "$0")/lib.sh"
BUILD="$1"
CPACK="$2"

# dpkg's state of the package: empty when dpkg has never heard of it or
# holds nothing of it any more.
package_state() {
  dpkg-query -W -f='${db:Status-Status}' snowcaster 2>/dev/null | grep -v '^not-installed$'
}

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: skipped (installing a package needs root)"
  exit 77
fi
if [ -n "$(package_state)" ]; then
  echo "a snowcaster package is already on this machine ($(package_state)): skipped, to leave it untouched"
  exit 77
fi
require_display

OURS=""
cleanup() {
  stop_game
  if [ -n "$OURS" ] && [ -n "$(package_state)" ]; then
    echo "taking the package off the machine again" >&2
    dpkg --purge snowcaster >&2 || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

build_package "$BUILD" "$CPACK" "$WORK/out"
check_contents

apt() {
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y --no-install-recommends "$@" \
    >"$WORK/apt.log" 2>&1
}
OURS=1
apt install "$DEB" || fail "apt-get install failed: $(cat "$WORK/apt.log")"
[ "$(package_state)" = installed ] || fail "after apt-get install dpkg says: '$(package_state)'"
# dpkg -L lists the folders too; the files must be the package's files.
installed="$(dpkg -L snowcaster | while read -r path; do [ -d "$path" ] || echo "${path#/}"; done | sort)"
[ "$installed" = "$PACKAGE_FILES" ] || fail "dpkg -L lists:
$installed"

start_game
name="$(xdotool getwindowname "$WINDOW")"
[ "$name" = "Winter is coming." ] || fail "the window title is '$name'"
key Escape
wait_game 10
[ "$GAME_STATUS" -eq 0 ] || fail "the installed game ended with $GAME_STATUS after Escape"
[ ! -s "$WORK/stderr" ] || fail "unexpected error output: $(cat "$WORK/stderr")"

apt remove snowcaster || fail "apt-get remove failed: $(cat "$WORK/apt.log")"
[ -z "$(package_state)" ] || fail "after apt-get remove dpkg says: '$(package_state)'"
[ -z "$(dpkg -L snowcaster 2>/dev/null)" ] || fail "dpkg -L still lists files"
while read -r file; do
  [ ! -e "/$file" ] || fail "/$file is still there"
done <<<"$PACKAGE_FILES"
echo "ok: installed with apt, played from /usr/games (Escape, exit 0), removed without a trace"
