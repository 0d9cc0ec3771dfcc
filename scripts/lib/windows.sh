# shellcheck shell=bash
# The Windows cross-build: Debian's MinGW-w64, and GLFW, GLEW and GoogleTest
# built for Windows from Debian's own sources, once, into build-win/deps,
# where the windows preset finds them.

# nsis makes the installer; googletest holds the sources of GoogleTest,
# built for Windows with GLFW and GLEW (all with Ninja, as the windows
# presets are); the game's own packages build the icon tool for this machine.
WINDOWS_PACKAGES=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix nsis googletest "${PLAY_PACKAGES[@]}")
# wine comes with the package wine (a Recommends of wine64 that the scripts'
# --no-install-recommends would skip), the 64-bit loader with wine64.
WINE_PACKAGES=(wine wine64 xvfb xdotool x11-utils imagemagick)

WINDOWS_DEPS="$SNOWCASTER_ROOT/build-win/deps"
# The windows preset's SNOWCASTER_WINDOWS_PREFIX and toolchain file.
WINDOWS_PREFIX="$WINDOWS_DEPS/prefix"
WINDOWS_TOOLCHAIN="$SNOWCASTER_ROOT/cmake/mingw-w64-x86_64.cmake"
# Where apt reads its sources, and the source list the deb-src entry is
# written to, beside the system's own (without its suffix, .sources or .list).
APT_ETC=/etc/apt
DEB_SRC_LIST="$APT_ETC/sources.list.d/snowcaster-deb-src"
GOOGLETEST_SOURCE=/usr/src/googletest

# Prints the Debian archive's entries of the system's source lists as
# deb-src entries, in the format they are written in: deb822 stanzas from
# the .sources files (with the suffix "sources"), one-line entries from the
# .list files (suffix "list"). Entries of other archives are left out.
deb_src_entries() {
  local f
  for f in "$APT_ETC"/sources.list.d/*.sources; do
    [ -e "$f" ] && [ "$f" != "$DEB_SRC_LIST.sources" ] || continue
    awk -v RS= -v ORS='\n\n' '
      /\nURIs:[^\n]*debian\.org\/debian/ || /^URIs:[^\n]*debian\.org\/debian/ {
        n = split($0, lines, "\n"); out = ""
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^Types:/) line = "Types: deb-src"
          out = out line "\n"
        }
        printf "%s\n", out
      }' "$f" | sed 's/^/sources\t/'
  done
  for f in "$APT_ETC/sources.list" "$APT_ETC"/sources.list.d/*.list; do
    [ -e "$f" ] && [ "$f" != "$DEB_SRC_LIST.list" ] || continue
    awk '$1 == "deb" && $0 ~ /debian\.org\/debian/ { $1 = "deb-src"; print }' "$f" | sed 's/^/list\t/'
  done
}

# True where apt already reads a deb-src entry. Only the files apt reads
# count: a deb-src line in a list put aside (foo.list.save, .disabled, ...)
# gives apt-get source nothing.
has_deb_src() {
  local f
  for f in "$APT_ETC/sources.list" "$APT_ETC"/sources.list.d/*.list "$APT_ETC"/sources.list.d/*.sources; do
    [ -e "$f" ] && grep -qE '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' "$f" && return 0
  done
  return 1
}

# Makes `apt-get source` work: where no deb-src entry for the Debian archive
# is configured, one is added in a file of its own that mirrors the Debian
# entries, in the format they are in, and the package lists are updated.
ensure_deb_src() {
  has_deb_src && return 0
  local entries format
  entries="$(deb_src_entries)"
  if [ -z "$entries" ]; then
    log "No Debian archive entry in the apt sources to mirror as deb-src; add one, then run again."
    return 1
  fi
  # One format for the file: deb822 where the Debian entry is deb822.
  format="$(printf '%s\n' "$entries" | head -n 1 | cut -f 1)"
  log "Adding a deb-src entry for the Debian archive in $DEB_SRC_LIST.$format (for apt-get source)"
  printf '%s\n' "$entries" | awk -F '\t' -v f="$format" '$1 == f { sub(/^[^\t]*\t/, ""); print }' |
    as_root tee "$DEB_SRC_LIST.$format" >/dev/null || return 1
  as_root apt-get update -qq
}

# cross_cmake SOURCE BUILD TARGET [options...]: configures, builds (TARGET
# alone, or all) and installs a static Release build for Windows into the
# prefix.
cross_cmake() {
  local source="$1" dir="$2" target="$3"
  shift 3
  cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WINDOWS_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null &&
    cmake --build "$dir" -j "$(jobs_count)" --target "$target" >/dev/null &&
    cmake --install "$dir" >/dev/null
}

# Builds GLFW, GLEW and GoogleTest for Windows into $WINDOWS_PREFIX, unless
# an earlier run did.
ensure_windows_deps() {
  local stamp="$WINDOWS_DEPS/built"
  [ -e "$stamp" ] && return 0
  ensure_deb_src || return 1
  # Whatever an interrupted run left is built again from scratch.
  rm -rf "$WINDOWS_DEPS"
  mkdir -p "$WINDOWS_DEPS/src"
  (cd "$WINDOWS_DEPS/src" && apt-get source -qq glfw3 glew >/dev/null) || {
    log "apt-get source glfw3 glew failed."
    return 1
  }
  local glfw glew
  glfw="$(find "$WINDOWS_DEPS/src" -maxdepth 1 -type d -name 'glfw3-*' | head -n 1)"
  glew="$(find "$WINDOWS_DEPS/src" -maxdepth 1 -type d -name 'glew-*' | head -n 1)"
  log "Building GLFW ($(basename "$glfw")), GLEW ($(basename "$glew")) and GoogleTest for Windows"
  cross_cmake "$glfw" "$WINDOWS_DEPS/build/glfw" all -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF \
    -DGLFW_BUILD_DOCS=OFF || return 1
  # GLEW builds its shared library beside the static one whatever it is
  # told, and installs only the static one: that one alone is built.
  cross_cmake "$glew/build/cmake" "$WINDOWS_DEPS/build/glew" glew_s -DBUILD_UTILS=OFF || return 1
  # GoogleTest at -O1, as the test programs' own files: a third less to
  # compile, and it only runs the tests.
  cross_cmake "$GOOGLETEST_SOURCE" "$WINDOWS_DEPS/build/googletest" all -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -Dgtest_disable_pthreads=OFF "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" || return 1
  touch "$stamp"
}

# build_windows PRESET: configures and builds the windows or windows-test
# preset, once the libraries and the icon tool it names are there, and packs
# the zip beside the installer.
build_windows() {
  configure "$1" && build "$1" || return 1
  local zip setup
  zip="$(pack windows)" || return 1
  # The installer is built with the program, named as the zip is.
  setup="${zip%.zip}-setup.exe"
  [ -f "$zip" ] && [ -f "$setup" ] || { log "No zip and installer were made (cpack made '$zip')."; return 1; }
  log "Built $(dirname "$zip")/snowcaster.exe and $(dirname "$zip")/snowcaster-sim.exe"
  log "Built $zip and $setup"
}
