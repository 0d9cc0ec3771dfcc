#!/usr/bin/env bash
# The Debian package packed from this build folder holds exactly its files
# with the right owners and modes and the control fields Debian needs; lintian
# has nothing to say about it; its AppStream metadata, desktop entry and
# manual page pass their validators; and the changelog, metadata and manual
# page all name the package's version.
# Usage: lint.sh BUILD_DIR CPACK
source "$(dirname "$0")/../game/lib.sh" ""
source "$(dirname "$0")/lib.sh"
BUILD="$1"
CPACK="$2"

for tool in lintian:lintian appstreamcli:appstream desktop-file-validate:desktop-file-utils man:man-db \
  dpkg-parsechangelog:dpkg-dev; do
  command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing (package ${tool#*:})"
done

build_package "$BUILD" "$CPACK" "$WORK/out"
check_contents

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = snowcaster ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
# Depends comes from dpkg-shlibdeps, so it names the libraries the game links.
for library in libglfw3 libglew; do
  grep -q "\b$library" <<<"$(field Depends)" || fail "Depends does not name $library: $(field Depends)"
done

# lintian prints nothing at all for a clean package: no error, warning or
# info, and no override that no longer matches (that is an info too).
lint="$(lintian --display-info "$DEB" 2>&1 | grep -v '^running with root privileges is not recommended!$')"
[ -z "$lint" ] || fail "lintian reports:
$lint"

tree="$WORK/tree"
dpkg-deb -x "$DEB" "$tree"
# validate-tree checks the metadata against the installed desktop entry and
# icons; informational notes pass, warnings and errors do not.
appstream="$(appstreamcli validate-tree --no-net "$tree" 2>&1)" || fail "appstreamcli rejects the metadata:
$appstream"
! grep -qE '^ *[EW]: ' <<<"$appstream" || fail "appstreamcli warns:
$appstream"
desktop="$(desktop-file-validate "$tree"/usr/share/applications/*.desktop 2>&1)" || fail "desktop-file-validate: $desktop"
[ -z "$desktop" ] || fail "desktop-file-validate warns: $desktop"
manpage="$tree/usr/share/man/man6/snowcaster.6.gz"
MANWIDTH=80 man --warnings -l "$manpage" >/dev/null 2>"$WORK/man.err" || fail "man cannot render the page: $(cat "$WORK/man.err")"
[ ! -s "$WORK/man.err" ] || fail "man warns: $(cat "$WORK/man.err")"

# A release bumps the version in one place; everything that names it follows.
version="$(field Version)"
zcat "$tree/usr/share/doc/snowcaster/changelog.gz" >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
release="$(grep -o -m 1 '<release version="[^"]*"' "$tree"/usr/share/metainfo/*.metainfo.xml | cut -d'"' -f2)"
[ "$release" = "$version" ] || fail "the metadata's newest release is '$release', not $version"
zcat "$manpage" | grep -q "^\.TH SNOWCASTER 6 [^ ]* \"Snowcaster $version\"" || fail "the manual page does not name $version"

echo "ok: $(basename "$DEB") holds its $(wc -l <<<"$PACKAGE_FILES") files; lintian, appstreamcli, desktop-file-validate and man are content"
