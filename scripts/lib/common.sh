# shellcheck shell=bash
# Shared by the scripts: where the repository is, installing the Debian
# packages a step needs, and configuring and building a build folder.

SNOWCASTER_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# What the game needs to build and run, and libpng for its desktop icon.
PLAY_PACKAGES=(cmake g++ make libglfw3-dev libglew-dev libgl-dev libpng-dev)
# What the tests need besides: GoogleTest, Google Benchmark, PNG writing for
# the screenshot tools, a private X server with software OpenGL, tools to
# drive and look at the real window, the desktop entry validator, and giflib
# for the animated pictures of a run.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb libgl1-mesa-dri xdotool x11-utils
  imagemagick desktop-file-utils dpkg-dev lintian appstream man-db libgif-dev)
# What the browser build needs: Debian's emscripten (it brings its clang,
# lld and binaryen), node to run its passes and the runner, python3 to serve
# the site, gzip to weigh it.
WEB_PACKAGES=(cmake make emscripten nodejs python3 gzip)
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

# Installs whatever of the list is missing: directly as root, through sudo
# otherwise. Where neither can work it prints the command to run and fails.
ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  local line="apt-get install -y ${missing[*]}"
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      log "Missing packages. As root, run:"
      log "  apt-get update && $line"
      return 1
    fi
    run=(sudo)
  fi
  if ! command -v apt-get >/dev/null 2>&1; then
    log "Missing packages (${missing[*]}), and this system has no apt-get. Install them, then run again."
    return 1
  fi
  log "Installing ${missing[*]}"
  if ! "${run[@]}" apt-get update -qq ||
    ! DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; then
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

# configure DIR [cmake options...]: configures a Release build in DIR.
configure() {
  local dir="$1"
  shift
  cmake -S "$SNOWCASTER_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

# build DIR [targets...]: builds the targets (all of them by default).
build() {
  local dir="$1"
  shift
  local targets=()
  local t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" -j "$(jobs_count)" "${targets[@]}"
}

# Where emcc's node finds acorn: a node other than Debian's own does not
# search Debian's module folder.
DEBIAN_NODE_MODULES=/usr/share/nodejs

# build_web [cmake options...]: configures build-web/ through the web preset
# and builds the page into build-web/site/ and the runner for node.
build_web() {
  (cd "$SNOWCASTER_ROOT" &&
    export NODE_PATH="$DEBIAN_NODE_MODULES${NODE_PATH:+:$NODE_PATH}" &&
    cmake --preset web "$@" >/dev/null &&
    cmake --build --preset web -j "$(jobs_count)")
}
