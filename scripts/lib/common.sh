# shellcheck shell=bash
# Shared by the scripts: where the repository is, installing the Debian
# packages a step needs, and configuring, building, testing and packing
# through the presets of CMakePresets.json.

SNOWCASTER_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# The test preset's folder: the game with its tools and tests, where the
# scripts run the tools from.
MAIN_BUILD="$SNOWCASTER_ROOT/build"
# The play preset's folder: the game alone.
PLAY_BUILD="$SNOWCASTER_ROOT/build-play"

# What the game needs to build and run, and libpng for its desktop icon.
PLAY_PACKAGES=(cmake g++ make libglfw3-dev libglew-dev libgl-dev libpng-dev)
# What the tests need besides: GoogleTest, Google Benchmark, PNG writing for
# the screenshot tools, a private X server with software OpenGL, tools to
# drive and look at the real window, the desktop entry validator, giflib
# for the animated pictures of a run, and Ninja, which the suite's presets
# build with (make starts a process or two for every target, and on two
# cores that is a sixteenth of a build's CPU time).
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb libgl1-mesa-dri xdotool x11-utils
  imagemagick desktop-file-utils dpkg-dev lintian appstream man-db libgif-dev ninja-build)
# What the browser build needs: Debian's emscripten (it brings its clang,
# lld and binaryen), Ninja, node to run its passes and the runner, python3
# to serve the site, gzip to weigh it.
WEB_PACKAGES=(cmake ninja-build emscripten nodejs python3 gzip)
# What the page's tests and its benchmark drive it with: Debian's chromium,
# headless on its own software WebGL, and the DevTools protocol from Debian's
# python3.
BROWSER_PACKAGES=(chromium python3-websocket)

log() { printf '%s\n' "$*" >&2; }

# Prints the packages of the list that are not installed.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || printf '%s\n' "$p"
  done
}

# as_root COMMAND...: runs the command as root: directly when this is root,
# through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whatever of the list is missing, as root. Where that cannot work
# it prints the command to run and fails.
ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  local line="apt-get install -y ${missing[*]}"
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    log "Missing packages. As root, run:"
    log "  apt-get update && $line"
    return 1
  fi
  if ! command -v apt-get >/dev/null 2>&1; then
    log "Missing packages (${missing[*]}), and this system has no apt-get. Install them, then run again."
    return 1
  fi
  log "Installing ${missing[*]}"
  # Through env: sudo drops the caller's environment, and with it a
  # DEBIAN_FRONTEND set in front of it, so a package's questions would wait
  # for an answer.
  if ! as_root apt-get update -qq ||
    ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; then
    log "Could not install the packages. As root, run:"
    log "  apt-get update && $line"
    return 1
  fi
}

# How many jobs the builds and test runs use: SNOWCASTER_JOBS when it is a
# whole number from 1 up (on a shared machine, say), else one per core.
jobs_count() {
  local jobs="${SNOWCASTER_JOBS:-}"
  if [ -n "$jobs" ]; then
    if [[ "$jobs" =~ ^[1-9][0-9]{0,3}$ ]]; then
      echo "$jobs"
      return 0
    fi
    log "SNOWCASTER_JOBS='$jobs' is not a whole number from 1 to 9999; using one job per core."
  fi
  nproc 2>/dev/null || echo 2
}

# configure PRESET [cmake options...]: configures the preset's build folder.
configure() {
  (cd "$SNOWCASTER_ROOT" && cmake --preset "$@" >/dev/null)
}

# build PRESET [targets...]: builds the preset's targets, or the ones given.
build() {
  local preset="$1"
  shift
  local targets=()
  local t
  for t in "$@"; do targets+=(--target "$t"); done
  (cd "$SNOWCASTER_ROOT" && cmake --build --preset "$preset" -j "$(jobs_count)" "${targets[@]}")
}

# run_tests PRESET [ctest options...]: runs the test preset's tests.
run_tests() {
  local preset="$1"
  shift
  (cd "$SNOWCASTER_ROOT" && ctest --preset "$preset" -j "$(jobs_count)" "$@")
}

# pack PRESET: packs with CPack's package preset and prints the path of each
# package it made, one a line; its log is shown only when it fails.
pack() {
  local log_file status
  log_file="$(mktemp)"
  (cd "$SNOWCASTER_ROOT" && cpack --preset "$1") >"$log_file" 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log_file" >&2
    log "cpack failed."
  else
    sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log_file"
  fi
  rm -f "$log_file"
  return "$status"
}

# build_icon_tool: the icon tool of the game alone, in build-play/ (the play
# preset), which draws the web site's icons and the Windows program's (the
# web and windows presets name it; their test presets name the test
# preset's, in build/).
build_icon_tool() {
  configure play && build play snowcaster-icon >/dev/null
}
