#!/usr/bin/env bash
# The Windows build's deb-src entry, for apt-get source: where apt reads
# none, one is added in a file of its own, mirroring the Debian archive's
# entries in their own format (deb822 .sources or one-line .list), other
# archives left out, with a line saying so and the lists updated; where apt
# already reads one, nothing is touched. Runs against apt folders made here,
# with the writing and the update done without root.
#   deb-src.sh scripts/lib
set -u
source "$1/common.sh"
source "$1/windows.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The file is written as this user; apt-get is only noted.
as_root() {
  if [ "$1" = apt-get ]; then echo "apt-get $*" >>"$APT_ETC/calls"; else "$@"; fi
}

# run CASE: a fresh apt folder with the case's files (written by the caller
# into $WORK/CASE), then ensure_deb_src twice; the second run must see the
# entry the first one added.
run() {
  APT_ETC="$WORK/$1"
  DEB_SRC_LIST="$APT_ETC/sources.list.d/snowcaster-deb-src"
  mkdir -p "$APT_ETC/sources.list.d"
  ensure_deb_src 2>"$APT_ETC/said"
  status=$?
  said="$(cat "$APT_ETC/said")"
  added="$(cd "$APT_ETC/sources.list.d" && ls snowcaster-deb-src.* 2>/dev/null)"
  updates="$(grep -c update "$APT_ETC/calls" 2>/dev/null)"
}
# added_once CASE FILE: the first run added FILE and said so, and a second
# run changes nothing.
added_once() {
  [ "$status" -eq 0 ] || fail "$1: ensure_deb_src failed: $said"
  [ "$added" = "$2" ] || fail "$1: added '$added', not $2"
  grep -qF "Adding a deb-src entry" <<<"$said" || fail "$1: the entry was added without a word"
  [ "$updates" = 1 ] || fail "$1: the package lists were updated ${updates:-0} times, not once"
  local before
  before="$(cat "$APT_ETC/sources.list.d/$2")"
  ensure_deb_src 2>/dev/null || fail "$1: the second run failed"
  [ "$(cat "$APT_ETC/sources.list.d/$2")" = "$before" ] || fail "$1: the second run changed $2"
  [ "$(grep -c update "$APT_ETC/calls")" = 1 ] || fail "$1: the second run updated the lists again"
}

# deb822, as Debian 12 installs it: the Debian archive and its security
# archive in one file (a comment inside a stanza), another archive beside.
mkdir -p "$WORK/deb822/sources.list.d"
cat >"$WORK/deb822/sources.list.d/debian.sources" <<'EOT'
Types: deb
# a snapshot of the archive
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOT
cat >"$WORK/deb822/sources.list.d/other.sources" <<'EOT'
Types: deb
URIs: https://example.org/apt
Suites: stable
Components: main
EOT
run deb822
added_once deb822 snowcaster-deb-src.sources
expected="$(sed 's/^Types: deb$/Types: deb-src/' "$WORK/deb822/sources.list.d/debian.sources")"
got="$(cat "$WORK/deb822/sources.list.d/snowcaster-deb-src.sources")"
[ "$got" = "$expected" ] || fail "deb822: the entry is
$got"

# One-line entries, as older systems and many images have them: options,
# a comment and another archive's entry; a deb-src line in a list put aside,
# which apt does not read.
mkdir -p "$WORK/oneline/sources.list.d"
cat >"$WORK/oneline/sources.list" <<'EOT'
# deb http://deb.debian.org/debian buster main
deb http://deb.debian.org/debian bookworm main contrib
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://security.debian.org/debian-security bookworm-security main
deb https://example.org/apt stable main
EOT
echo "deb-src http://deb.debian.org/debian bookworm main" >"$WORK/oneline/sources.list.d/old.list.save"
run oneline
added_once oneline snowcaster-deb-src.list
got="$(cat "$WORK/oneline/sources.list.d/snowcaster-deb-src.list")"
[ "$got" = "deb-src http://deb.debian.org/debian bookworm main contrib
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://security.debian.org/debian-security bookworm-security main" ] ||
  fail "one-line: the entry is
$got"

# Already there, in either format: nothing added, nothing updated.
for format in sources list; do
  mkdir -p "$WORK/present-$format/sources.list.d"
  cp "$WORK/deb822/sources.list.d/debian.sources" "$WORK/present-$format/sources.list.d/"
done
printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n' \
  >"$WORK/present-sources/sources.list.d/src.sources"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$WORK/present-list/sources.list"
for format in sources list; do
  run "present-$format"
  [ "$status" -eq 0 ] && [ -z "$added" ] && [ -z "$updates" ] && [ -z "$said" ] ||
    fail "present-$format: with a deb-src entry there, status $status, added '$added', said '$said'"
done

# No Debian archive to mirror: a failure that says what to do, nothing written.
mkdir -p "$WORK/none/sources.list.d"
cp "$WORK/deb822/sources.list.d/other.sources" "$WORK/none/sources.list.d/"
run none
[ "$status" -ne 0 ] && [ -z "$added" ] && [ -z "$updates" ] || fail "none: status $status, added '$added'"
grep -qF "No Debian archive entry" <<<"$said" || fail "none: it does not say why: $said"
echo "ok: a deb-src entry mirrored in the deb822 and the one-line format, said and added once; none where one is read"
