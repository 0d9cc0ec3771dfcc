# shellcheck shell=bash
# Shared by the package tests: packing a build folder with CPack and the
# files the package must hold.

# Every file of the package, and nothing else: no test or developer tool.
PACKAGE_FILES="usr/games/snowcaster
usr/share/applications/example.snowcaster.snowcaster.desktop
usr/share/doc/snowcaster/changelog.gz
usr/share/doc/snowcaster/copyright
usr/share/icons/hicolor/128x128/apps/snowcaster.png
usr/share/icons/hicolor/64x64/apps/snowcaster.png
usr/share/man/man6/snowcaster.6.gz
usr/share/metainfo/example.snowcaster.snowcaster.metainfo.xml"

# build_package BUILD_DIR CPACK OUT_DIR: packs the build folder into OUT_DIR;
# DEB is the path of the package.
build_package() {
  mkdir -p "$3"
  (cd "$1" && "$2" -G DEB -B "$3") >"$3/cpack.log" 2>&1 || fail "cpack failed: $(cat "$3/cpack.log")"
  local debs=("$3"/snowcaster_*.deb)
  [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single snowcaster_*.deb: $(ls "$3")"
  DEB="${debs[0]}"
  local version arch
  version="$(dpkg-deb -f "$DEB" Version)"
  arch="$(dpkg --print-architecture)"
  [ "$(basename "$DEB")" = "snowcaster_${version}_${arch}.deb" ] || fail "the package is named $(basename "$DEB")"
}

# check_contents: the package holds exactly PACKAGE_FILES, owned by root, the
# game executable and everything else plain readable files.
check_contents() {
  local listing files
  listing="$(dpkg-deb -c "$DEB")" || fail "dpkg-deb cannot list $DEB"
  files="$(awk '$1 !~ /^d/ { sub("^\\./", "", $6); print $6 }' <<<"$listing" | sort)"
  [ "$files" = "$PACKAGE_FILES" ] || fail "the package holds:
$files"
  local wrong
  wrong="$(awk '$2 != "root/root" ||
      ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
      ($6 == "./usr/games/snowcaster" && $1 != "-rwxr-xr-x") ||
      ($1 ~ /^-/ && $6 != "./usr/games/snowcaster" && $1 != "-rw-r--r--")' <<<"$listing")"
  [ -z "$wrong" ] || fail "wrong owner or mode:
$wrong"
}
